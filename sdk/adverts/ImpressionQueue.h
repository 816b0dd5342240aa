#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The impressions not yet accepted by the server, oldest first, held in pages of at most
// kPageRecords records. Each page keeps its stored form (a compact JSON array, byte for byte what
// dumping its records would give), so that a change to the queue changes the text of one small
// page: an append edits the last page (or opens a new one), a removal cuts the first page (and
// drops it once it is empty). Pages are numbered in order; a new page takes the number after the
// last one, and the numbering starts again at 1 once the queue is empty. Main thread.
class ImpressionQueue {
 public:
  static constexpr std::size_t kPageRecords = 8;

  class Page {
   public:
    explicit Page(std::uint64_t number) : number_(number) {}
    std::uint64_t number() const { return number_; }
    std::size_t size() const { return lengths_.size(); }
    bool empty() const { return lengths_.empty(); }
    // "[record,record,...]"; "[]" for an empty page.
    const std::string& text() const { return text_; }
    std::string_view FrontText() const;

    void Append(std::string_view recordText);
    void PopFront();

   private:
    std::uint64_t number_;
    std::string text_ = "[]";
    std::vector<std::size_t> lengths_;  // of each record's text, in order
  };

  bool empty() const { return pages_.empty(); }
  std::size_t size() const { return size_; }
  // The oldest record, read from its text.
  nlohmann::json front() const;
  const std::deque<Page>& pages() const { return pages_; }

  // Appends the record, in its text as it is stored and sent.
  void Append(const nlohmann::json& record);
  // Appends a record given by its text as it is stored.
  void AppendText(std::string_view recordText);
  // Appends a page as it was stored, keeping its number (which must follow the last page's).
  // Empty pages are not kept.
  void AppendPage(Page page);
  // Removes the oldest record. When that empties the first page, the page goes (and the next
  // one becomes the first): answers whether it did.
  bool PopFront();

  // The text of one record as it is sent and stored.
  static std::string Text(const nlohmann::json& record);

 private:
  std::deque<Page> pages_;
  std::size_t size_ = 0;
};

}  // namespace sdk
