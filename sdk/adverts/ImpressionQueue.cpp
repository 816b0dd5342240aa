#include "sdk/adverts/ImpressionQueue.h"

namespace sdk {

ImpressionQueue ImpressionQueue::FromStoredText(std::string_view text,
                                                std::optional<std::string>& error) {
  ImpressionQueue queue;
  error.reset();
  if (text.empty()) return queue;
  nlohmann::json array;
  try {
    array = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& failure) {
    error = failure.what();
    return queue;
  }
  if (!array.is_array()) {
    error = "the stored value is not a JSON array";
    return queue;
  }
  for (const auto& record : array) {
    if (record.is_object()) queue.Append(record);
  }
  return queue;
}

nlohmann::json ImpressionQueue::front() const {
  // The first record starts after the opening bracket.
  return nlohmann::json::parse(std::string_view(text_).substr(1, lengths_.front()));
}

std::string ImpressionQueue::Append(const nlohmann::json& record) {
  std::string text = Text(record);
  AppendTo(text_, text);
  lengths_.push_back(text.size());
  return text;
}

std::size_t ImpressionQueue::PopFront() {
  const std::size_t length = lengths_.front();
  CutOldestFrom(text_, length);
  lengths_.pop_front();
  return length;
}

std::string ImpressionQueue::Text(const nlohmann::json& record) {
  // Texts from an SDK are not guaranteed to be UTF-8; a bad byte must not stop the queue.
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ImpressionQueue::AppendTo(std::string& stored, std::string_view recordText) {
  if (stored.size() <= 2) {  // empty, or "[]"
    stored.clear();
    stored.reserve(recordText.size() + 2);
    stored += '[';
    stored += recordText;
    stored += ']';
    return;
  }
  stored.pop_back();  // the closing bracket
  stored += ',';
  stored += recordText;
  stored += ']';
}

void ImpressionQueue::CutOldestFrom(std::string& stored, std::size_t recordLength) {
  // "[" + record + "]" for the last one, else "[" + record + "," + ...
  if (stored.size() <= recordLength + 2) {
    stored.clear();
    return;
  }
  stored.erase(1, recordLength + 1);
}

}  // namespace sdk
