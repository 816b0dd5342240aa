#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/logging/CallSite.h"
#include "framework/logging/FormatArg.h"
#include "framework/logging/Logger.h"
#include "framework/logging/MessageArgs.h"
#include "framework/logging/MessageSource.h"

namespace rv {
class GameObject;
}

namespace Halvora {

// The framework's logging facade. Any thread may log.
//
// Call it through the HLOG_ macros below, which pass a static descriptor of the calling function
// so that the message's categories ("Halvora.Assets.Cache.Load" and its prefixes) are known:
//
//   HLOG_WARNING("Cache is full");
//   HLOG_INFO([&] { return "Loaded " + name; });            // built only if some output accepts
//   HLOG_ERROR_FORMAT("Download of {0} failed: {1}", url, status);
//   HLOG_INFO(priority, context, "text");                      // leading priority and/or context
//
// A message is a text, a builder (a callable returning text; called once per accepting output)
// or any value with a text form (see FormatArg.h). A refused message builds no text and
// allocates nothing. Log calls never throw.
//
// The logger is created on first use; a message logged while it is being constructed (also by
// the logger itself, or from another thread meanwhile) is dropped. It lives for the process.
class Log {
 public:
  using Severity = FilteredLogger::Severity;
  using Priority = FilteredLogger::Priority;
  using CallSite = FilteredLogger::CallSite;
  using Context = const rv::GameObject*;

#define HALVORA_LOG_SEVERITY_FORMS_(Name, Level)                                                 \
  template <class M>                                                                             \
  static void Name(const CallSite& site, const M& message) {                                     \
    Write(&site, Severity::Level, 0, nullptr, false, message);                                   \
  }                                                                                              \
  template <std::integral P, class M>                                                            \
  static void Name(const CallSite& site, P priority, const M& message) {                         \
    Write(&site, Severity::Level, static_cast<Priority>(priority), nullptr, false, message);     \
  }                                                                                              \
  template <class M>                                                                             \
  static void Name(const CallSite& site, Context context, const M& message) {                    \
    Write(&site, Severity::Level, 0, context, true, message);                                    \
  }                                                                                              \
  template <std::integral P, class M>                                                            \
  static void Name(const CallSite& site, P priority, Context context, const M& message) {        \
    Write(&site, Severity::Level, static_cast<Priority>(priority), context, true, message);      \
  }                                                                                              \
  template <class... A>                                                                          \
  static void Name##Format(const CallSite& site, std::string_view format, const A&... args) {    \
    WriteFormat(&site, Severity::Level, 0, nullptr, false, format, args...);                     \
  }                                                                                              \
  template <std::integral P, class... A>                                                         \
  static void Name##Format(const CallSite& site, P priority, std::string_view format,            \
                           const A&... args) {                                                   \
    WriteFormat(&site, Severity::Level, static_cast<Priority>(priority), nullptr, false, format, \
                args...);                                                                        \
  }                                                                                              \
  template <class... A>                                                                          \
  static void Name##Format(const CallSite& site, Context context, std::string_view format,       \
                           const A&... args) {                                                   \
    WriteFormat(&site, Severity::Level, 0, context, true, format, args...);                      \
  }                                                                                              \
  template <std::integral P, class... A>                                                         \
  static void Name##Format(const CallSite& site, P priority, Context context,                    \
                           std::string_view format, const A&... args) {                          \
    WriteFormat(&site, Severity::Level, static_cast<Priority>(priority), context, true, format,  \
                args...);                                                                        \
  }                                                                                              \
  static void Name##Format(const CallSite& site, std::string_view format,                        \
                           std::span<const FilteredLogger::FormatArg> args) {                    \
    WriteArray(&site, Severity::Level, 0, nullptr, false, format, args);                         \
  }

  HALVORA_LOG_SEVERITY_FORMS_(Info, Info)
  HALVORA_LOG_SEVERITY_FORMS_(Warning, Warning)
  HALVORA_LOG_SEVERITY_FORMS_(Error, Error)
#undef HALVORA_LOG_SEVERITY_FORMS_

  // Would a message pass the default configuration / the one added with `config`?
  static bool CanDisplayLog(Severity severity, const CallSite* site = nullptr);
  static bool CanDisplayLog(Priority priority, Severity severity, const CallSite* site = nullptr);
  static bool CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config, Severity severity);
  static bool CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config, Priority priority,
                            Severity severity);

  static void AddConfig(std::shared_ptr<const FilteredLogger::ILoggerOutputConfig> config);
  static void RemoveConfig(const FilteredLogger::ILoggerOutputConfig* config);
  static bool AutogenerateCategories();
  static void SetAutogenerateCategories(bool value);

  // False while the logger is being constructed, true otherwise.
  static bool IsCreated() { return !isConstructing_.load(std::memory_order_acquire); }
  // The process-wide logger, created on first use; null while it is being constructed.
  static FilteredLogger::Logger* Instance() noexcept {
    FilteredLogger::Logger* logger = instance_.load(std::memory_order_acquire);
    return logger ? logger : CreateInstance();
  }

  // Writes `message` at `severity` with the site's categories. Never throws.
  template <class M>
  static void Write(const CallSite* site, Severity severity, Priority priority, Context context,
                    bool withContext, const M& message) noexcept {
    FilteredLogger::Logger* logger = Instance();
    if (!logger || !logger->MightAccept(severity)) return;
    if constexpr (std::is_convertible_v<const M&, std::string_view>) {
      logger->Write(site, severity, priority, context, withContext,
                    FilteredLogger::MessageSource::Text(std::string_view(message)));
    } else if constexpr (std::is_invocable_v<const M&>) {
      logger->Write(site, severity, priority, context, withContext,
                    FilteredLogger::MessageSource::Build(message));
    } else {
      auto build = [&message] {
        std::string text;
        FilteredLogger::detail::AppendValue<M>(text, &message, {});
        return text;
      };
      logger->Write(site, severity, priority, context, withContext,
                    FilteredLogger::MessageSource::Build(build));
    }
  }

 private:
  template <class... A>
  static void WriteFormat(const CallSite* site, Severity severity, Priority priority,
                          Context context, bool withContext, std::string_view format,
                          const A&... args) noexcept {
    FilteredLogger::Logger* logger = Instance();
    if (!logger || !logger->MightAccept(severity)) return;
    if constexpr (sizeof...(A) <= 3) {
      const FilteredLogger::MessageArgs record(format, FilteredLogger::MakeFormatArg(args)...);
      logger->Write(site, severity, priority, context, withContext,
                    FilteredLogger::MessageSource::Format(record));
    } else {
      const std::array<FilteredLogger::FormatArg, sizeof...(A)> array{
          FilteredLogger::MakeFormatArg(args)...};
      const FilteredLogger::MessageArgs record(format,
                                               std::span<const FilteredLogger::FormatArg>(array));
      logger->Write(site, severity, priority, context, withContext,
                    FilteredLogger::MessageSource::Format(record));
    }
  }
  static void WriteArray(const CallSite* site, Severity severity, Priority priority,
                         Context context, bool withContext, std::string_view format,
                         std::span<const FilteredLogger::FormatArg> args) noexcept;

  static FilteredLogger::Logger* CreateInstance() noexcept;

  inline static std::atomic<FilteredLogger::Logger*> instance_{nullptr};
  inline static std::atomic<bool> isConstructing_{false};
};

}  // namespace Halvora

// The call-site forms of the facade. Each keeps one CallSite per site, built on first use.
#define HALVORA_LOG_AT_SITE_(call, ...)                                                    \
  do {                                                                                     \
    static const ::Halvora::FilteredLogger::CallSite halvoraLogSite_(__PRETTY_FUNCTION__); \
    ::Halvora::Log::call(halvoraLogSite_, __VA_ARGS__);                                    \
  } while (false)

#define HLOG_INFO(...) HALVORA_LOG_AT_SITE_(Info, __VA_ARGS__)
#define HLOG_WARNING(...) HALVORA_LOG_AT_SITE_(Warning, __VA_ARGS__)
#define HLOG_ERROR(...) HALVORA_LOG_AT_SITE_(Error, __VA_ARGS__)
#define HLOG_INFO_FORMAT(...) HALVORA_LOG_AT_SITE_(InfoFormat, __VA_ARGS__)
#define HLOG_WARNING_FORMAT(...) HALVORA_LOG_AT_SITE_(WarningFormat, __VA_ARGS__)
#define HLOG_ERROR_FORMAT(...) HALVORA_LOG_AT_SITE_(ErrorFormat, __VA_ARGS__)
