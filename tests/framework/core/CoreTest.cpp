/*
 * Drives Core through registration, lookup, start, stop and shutdown, using small services that
 * write their starts and stops to a log. The fixture subscribes to Core's lifecycle events and
 * writes them to the same log, so one vector comparison checks the order of events and services
 * together. Core is reached through static calls, so its registrations outlast a test unless they
 * are dropped; the fixture does that when it is destroyed. One test calls a service directly,
 * without Core, to check its own guards.
 */
#include <gtest/gtest.h>

#include "framework/core/Core.h"
#include "framework/core/CoreService.h"
#include "platform/engine/Console.h"

namespace Halvora {
namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
};

class IUnregistered {
 public:
  virtual ~IUnregistered() = default;
};

class Greeter final : public CoreService, public IGreeter {
 public:
  // The base class is initialised before the members, so it reads name before name_ moves from it.
  Greeter(std::vector<std::string>& log, std::string name, bool fail = false)
      : CoreService("Tests." + name), log_(log), name_(std::move(name)), fail_(fail) {}

 protected:
  void OnInitialize() override {
    // Throwing before the log entry means a failed service leaves no start line for the tests to
    // see.
    if (fail_) throw std::runtime_error(name_ + " cannot start");
    log_.push_back("start " + name_);
  }
  void OnDeinitialize() override { log_.push_back("stop " + name_); }

 private:
  // The service does not own the log, so the vector must outlive each service that writes to it.
  std::vector<std::string>& log_;
  std::string name_;
  bool fail_;
};

class Other final : public CoreService {
 public:
  explicit Other(std::vector<std::string>& log) : CoreService("Tests.Other"), log_(log) {}

 protected:
  void OnInitialize() override { log_.push_back("start other"); }
  void OnDeinitialize() override { log_.push_back("stop other"); }

 private:
  std::vector<std::string>& log_;
};

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    subscriptions.push_back(
        Core::WillInitialize().Subscribe([this] { log.push_back("WillInitialize"); }));
    subscriptions.push_back(
        Core::InitializationSucceeded().Subscribe([this] { log.push_back("Succeeded"); }));
    subscriptions.push_back(
        Core::InitializationFailed().Subscribe([this] { log.push_back("Failed"); }));
    subscriptions.push_back(
        Core::WillDeinitialize().Subscribe([this] { log.push_back("WillDeinitialize"); }));
    subscriptions.push_back(
        Core::Deinitialized().Subscribe([this] { log.push_back("Deinitialized"); }));
  }
  // The destructor body runs before the members are destroyed, so services that stop here can
  // still write to log and console.
  ~CoreTest() override { Core::ShutDown(true); }

  rv::CapturingConsole console;
  std::vector<std::string> log;
  // Declared after log, so the handles are destroyed before the vector their callbacks write to.
  std::vector<rv::Subscription> subscriptions;
};

TEST_F(CoreTest, ServicesAreFoundByClassAndInterfaceUntilShutDown) {
  EXPECT_EQ(Core::GetService<Greeter>(), nullptr);
  auto greeter = std::make_shared<Greeter>(log, "greeter");
  // One instance is registered under two types and can be found by either.
  Core::Register<Greeter, IGreeter>(greeter);
  EXPECT_EQ(Core::GetService<Greeter>(), greeter);
  // With two base classes the IGreeter part may sit at another address than the object itself, so
  // the expected pointer is cast first.
  EXPECT_EQ(Core::GetService<IGreeter>().get(), static_cast<IGreeter*>(greeter.get()));
  EXPECT_EQ(Core::GetService<IUnregistered>(), nullptr);

  Core::Register<Greeter>(std::make_shared<Greeter>(log, "second"));
  EXPECT_EQ(Core::GetService<Greeter>(), greeter);  // the first instance stays
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "already registered"), 1);

  // False leaves the registrations in place; true drops them, for the class and the interface
  // alike.
  Core::ShutDown(false);
  EXPECT_EQ(Core::GetService<Greeter>(), greeter);
  Core::ShutDown(true);
  EXPECT_EQ(Core::GetService<Greeter>(), nullptr);
  EXPECT_EQ(Core::GetService<IGreeter>(), nullptr);
}

TEST_F(CoreTest, LifecycleStartsInOrderAndStopsInReverse) {
  Core::Register<Greeter>(std::make_shared<Greeter>(log, "greeter"));
  Core::Register<Other>(std::make_shared<Other>(log));
  bool succeeded = false;
  // The result is checked straight after the call, so with these services the callback must have
  // run before Initialize returns.
  Core::Initialize([&](bool ok) { succeeded = ok; });
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(Core::IsInitialized());
  bool stopped = false;
  Core::Deinitialize([&] { stopped = true; });
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(Core::IsInitialized());
  EXPECT_EQ(log, (std::vector<std::string>{"WillInitialize", "start greeter", "start other",
                                           "Succeeded", "WillDeinitialize", "stop other",
                                           "stop greeter", "Deinitialized"}));
}

TEST_F(CoreTest, RepeatedStartAndStopOfAServiceOnlyWarn) {
  Greeter greeter(log, "greeter");
  // Stopping a service that never started gives the single "not initialized" warning. Of the three
  // starts below, the first works and the other two warn.
  greeter.Deinitialize();
  greeter.Initialize();
  greeter.Initialize();
  greeter.Initialize();
  greeter.Deinitialize();
  EXPECT_EQ(log, (std::vector<std::string>{"start greeter", "stop greeter"}));
  EXPECT_EQ(
      console.Count(rv::LogChannel::Warning,
                    "Cannot initialize service of type 'Tests.greeter'. It's already initialized."),
      2);
  EXPECT_EQ(
      console.Count(rv::LogChannel::Warning,
                    "Cannot deinitialize service of type 'Tests.greeter'. It is not initialized."),
      1);
}

TEST_F(CoreTest, FailingServiceFailsTheStartOnlyWhenMarked) {
  // The last argument makes OnInitialize throw. Registered without options, the service costs an
  // error in the log while Core still starts.
  Core::Register<Greeter>(std::make_shared<Greeter>(log, "optional", true));
  Core::Register<Other>(std::make_shared<Other>(log));
  Core::Initialize();
  EXPECT_TRUE(Core::IsInitialized());
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "optional cannot start"), 1);
  Core::ShutDown(true);

  // The shutdown wrote further lines and dropped both services, so the second half clears the log
  // and registers again.
  log.clear();
  Core::Register<Other>(std::make_shared<Other>(log));
  // The true in the options makes this failure fatal to the start. Other is registered first so
  // that a running service exists to roll back: it starts, is stopped again, and then Failed is
  // raised without WillDeinitialize.
  Core::Register<Greeter>(std::make_shared<Greeter>(log, "required", true),
                          ServiceOptions{"Tests.required", true});
  bool result = true;
  Core::Initialize([&](bool ok) { result = ok; });
  EXPECT_FALSE(result);
  EXPECT_FALSE(Core::IsInitialized());
  EXPECT_EQ(log,
            (std::vector<std::string>{"WillInitialize", "start other", "stop other", "Failed"}));
}

}  // namespace
}  // namespace Halvora
