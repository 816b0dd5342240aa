#pragma once

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The impressions not yet accepted by the server, oldest first, held in their stored form: the
// compact JSON array that "MP_IMP_LIST" holds, with the length of each record's part. Appending
// a record edits the text in place and costs about the size of that record; cutting the oldest
// moves the rest of the text once (a plain memory move: nothing is dumped or parsed again). The
// same two edits keep a copy of the text elsewhere (the preference store) in step. Main thread.
class ImpressionQueue {
 public:
  // Reads the stored text (empty text: an empty queue). Elements that are not objects are
  // dropped. Text that cannot be read gives an empty queue and sets `error` to the reason.
  static ImpressionQueue FromStoredText(std::string_view text, std::optional<std::string>& error);

  bool empty() const { return lengths_.empty(); }
  std::size_t size() const { return lengths_.size(); }
  // The oldest record, read from its text.
  nlohmann::json front() const;

  // Appends the record; returns its text as it is stored and sent.
  std::string Append(const nlohmann::json& record);
  // Removes the oldest record; returns the length of its text.
  std::size_t PopFront();

  // The stored form: a JSON array, byte for byte what dumping the whole array would give; empty
  // text for an empty queue.
  const std::string& StoredText() const { return text_; }
  // The text of one record as it is sent and stored.
  static std::string Text(const nlohmann::json& record);

  // The two edits on a stored text, for a copy kept outside the queue. `stored` is a stored form
  // (or empty text for an empty array).
  static void AppendTo(std::string& stored, std::string_view recordText);
  static void CutOldestFrom(std::string& stored, std::size_t recordLength);

 private:
  std::string text_;
  std::deque<std::size_t> lengths_;
};

}  // namespace sdk
