#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/engine/Console.h"
#include "platform/engine/World.h"

namespace sdk::test {

// The world of one run of the program, on a stepped clock, with a capturing console kept across
// runs. On disk, the player's preferences are kept in a file of the world's own scratch folder
// (removed at the end) and Relaunch ends the run, as quitting does (the world goes and writes its
// preferences), then starts the next one: a new world on the same file, so nothing of the last
// run is left but what it stored. In memory, there is only the one run.
class RelaunchableWorld {
 public:
  enum class Prefs { InMemory, OnDisk };

  explicit RelaunchableWorld(Prefs prefs = Prefs::InMemory) {
    if (prefs == Prefs::OnDisk) {
      static int worlds = 0;
      folder_ = std::filesystem::temp_directory_path() /
                ("rv-relaunchable-" + std::to_string(::getpid()) + "-" + std::to_string(++worlds));
      std::filesystem::remove_all(folder_);
    }
    Launch();
  }
  ~RelaunchableWorld() {
    world_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  RelaunchableWorld(const RelaunchableWorld&) = delete;
  RelaunchableWorld& operator=(const RelaunchableWorld&) = delete;

  rv::World& operator*() { return *world_; }
  rv::World* operator->() { return world_.get(); }
  void Tick(double dt = 0.02, int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Tick(dt);
  }

  void Relaunch() {
    if (folder_.empty())
      throw std::logic_error("A world with its preferences in memory cannot be relaunched.");
    world_.reset();
    Launch();
  }

  rv::CapturingConsole console;

 private:
  void Launch() {
    rv::WorldOptions options;
    if (!folder_.empty()) options.prefs = rv::PlayerPrefs::OpenFile(folder_ / "prefs.sqlite");
    world_ = std::make_unique<rv::World>(std::move(options));
  }

  std::filesystem::path folder_;  // empty in memory
  std::unique_ptr<rv::World> world_;
};

}  // namespace sdk::test
