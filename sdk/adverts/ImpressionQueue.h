#pragma once

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The impressions not yet accepted by the server, oldest first, with their stored form: the
// compact JSON array that "MP_IMP_LIST" holds. Each record keeps its own JSON text, so appending
// or removing one costs the size of that record, and the stored text is joined from the parts
// only when it is written. Main thread only.
class ImpressionQueue {
 public:
  // Reads the stored text (empty text: an empty queue). Elements that are not objects are
  // dropped. Text that cannot be read gives an empty queue and sets `error` to the reason.
  static ImpressionQueue FromStoredText(std::string_view text, std::optional<std::string>& error);

  bool empty() const { return records_.empty(); }
  std::size_t size() const { return records_.size(); }
  const nlohmann::json& front() const { return records_.front().record; }

  void Append(nlohmann::json record);
  void PopFront();
  // Sets one field of the oldest record.
  void SetFrontField(const std::string& name, const std::string& value);

  // The stored form: a JSON array, byte for byte what dumping the whole array would give.
  std::string StoredText() const;
  // The text of one record as it is sent and stored.
  static std::string Text(const nlohmann::json& record);

 private:
  struct Entry {
    nlohmann::json record;
    std::string text;
  };
  std::deque<Entry> records_;
  std::size_t textBytes_ = 0;
};

}  // namespace sdk
