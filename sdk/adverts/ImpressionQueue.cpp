#include "sdk/adverts/ImpressionQueue.h"

#include <cassert>

namespace sdk {

std::string_view ImpressionQueue::Page::FrontText() const {
  // The first record starts after the opening bracket.
  return std::string_view(text_).substr(1, lengths_.front());
}

void ImpressionQueue::Page::Append(std::string_view recordText) {
  text_.pop_back();  // the closing bracket
  if (!lengths_.empty()) text_ += ',';
  text_ += recordText;
  text_ += ']';
  lengths_.push_back(recordText.size());
}

void ImpressionQueue::Page::PopFront() {
  // "[" + record + "]" for the last one, else "[" + record + "," + ...
  const std::size_t length = lengths_.front();
  text_.erase(1, lengths_.size() == 1 ? length : length + 1);
  lengths_.erase(lengths_.begin());
}

nlohmann::json ImpressionQueue::front() const {
  return nlohmann::json::parse(pages_.front().FrontText());
}

void ImpressionQueue::Append(const nlohmann::json& record) { AppendText(Text(record)); }

void ImpressionQueue::AppendText(std::string_view recordText) {
  if (pages_.empty() || pages_.back().size() >= kPageRecords) {
    pages_.emplace_back(pages_.empty() ? 1 : pages_.back().number() + 1);
  }
  pages_.back().Append(recordText);
  ++size_;
}

void ImpressionQueue::AppendPage(Page page) {
  if (page.empty()) return;
  assert(pages_.empty() || page.number() == pages_.back().number() + 1);
  size_ += page.size();
  pages_.push_back(std::move(page));
}

bool ImpressionQueue::PopFront() {
  Page& first = pages_.front();
  first.PopFront();
  --size_;
  if (!first.empty()) return false;
  pages_.pop_front();
  return true;
}

std::string ImpressionQueue::Text(const nlohmann::json& record) {
  // Texts from an SDK are not guaranteed to be UTF-8; a bad byte must not stop the queue.
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sdk
