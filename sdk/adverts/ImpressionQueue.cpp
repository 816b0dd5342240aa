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
  for (auto& record : array) {
    if (record.is_object()) queue.Append(std::move(record));
  }
  return queue;
}

void ImpressionQueue::Append(nlohmann::json record) {
  std::string text = Text(record);
  textBytes_ += text.size();
  records_.push_back({std::move(record), std::move(text)});
}

void ImpressionQueue::PopFront() {
  textBytes_ -= records_.front().text.size();
  records_.pop_front();
}

void ImpressionQueue::SetFrontField(const std::string& name, const std::string& value) {
  Entry& entry = records_.front();
  entry.record[name] = value;
  textBytes_ -= entry.text.size();
  entry.text = Text(entry.record);
  textBytes_ += entry.text.size();
}

std::string ImpressionQueue::StoredText() const {
  std::string text;
  text.reserve(textBytes_ + records_.size() + 2);
  text += '[';
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (i > 0) text += ',';
    text += records_[i].text;
  }
  text += ']';
  return text;
}

std::string ImpressionQueue::Text(const nlohmann::json& record) {
  // Texts from an SDK are not guaranteed to be UTF-8; a bad byte must not stop the queue.
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sdk
