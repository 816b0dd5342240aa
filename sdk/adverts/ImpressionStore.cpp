/*
 * Reads the stored pages of the impression queue back into an ImpressionQueue and writes changes
 * to the queue out key by key. A read goes from the index to the pages, then either keeps the
 * pages as they were or, when the stored form differs from the queue's own layout, lays the
 * records out anew and marks the result stale. The writing functions store the queue as they find
 * it, so it must be changed first and stored second.
 */
#include "sdk/adverts/ImpressionStore.h"

#include <algorithm>
#include <optional>

#include "sdk/adverts/AdvertKeys.h"
#include "sdk/adverts/LogText.h"

namespace sdk {
namespace {

// More further pages than any backlog could fill (8 million records at 8 a page): an index that
// names more is damaged, and reading it must not walk billions of keys.
constexpr std::uint64_t kMostPages = std::uint64_t{1} << 20;

// Numbers of the further pages, both ends included: {2, 4} stands for pages 2, 3 and 4.
struct PageRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

std::string IndexText(const ImpressionQueue& queue) {
  return "[" + std::to_string(queue.pages()[1].number()) + "," +
         std::to_string(queue.pages().back().number()) + "]";
}

std::optional<PageRange> ReadIndex(const std::string& text, std::string& error) {
  const nlohmann::json index = nlohmann::json::parse(text, nullptr, false);
  if (!index.is_array() || index.size() != 2 || !index[0].is_number_unsigned() ||
      !index[1].is_number_unsigned()) {
    error = "the stored value is not a pair of page numbers";
    return std::nullopt;
  }
  const PageRange range{index[0].get<std::uint64_t>(), index[1].get<std::uint64_t>()};
  // The first page has number 1 or more, so a further page starts at 2. The order is tested before
  // the difference so that the unsigned subtraction cannot wrap: "[5,3]" is refused before 3 - 5
  // is computed.
  if (range.first < 2 || range.last < range.first || range.last - range.first >= kMostPages) {
    error = "the stored page numbers " + text + " are out of order or out of range";
    return std::nullopt;
  }
  return range;
}

// One stored page, read.
struct ReadPage {
  std::vector<std::string> records;  // the records' texts, in order
  bool asWritten = false;            // the text is the one the queue writes for these records
};

std::optional<ReadPage> ParsePage(const std::string& text, std::string& error) {
  ReadPage page;
  if (text.empty()) return page;  // an empty text has always stood for an empty queue
  nlohmann::json array;
  try {
    array = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& failure) {
    error = failure.what();
    return std::nullopt;
  }
  if (!array.is_array()) {
    error = "the stored value is not a JSON array";
    return std::nullopt;
  }
  ImpressionQueue::Page written(1);
  for (const auto& record : array) {
    if (!record.is_object()) continue;
    page.records.push_back(ImpressionQueue::Text(record));
    written.Append(page.records.back());
  }
  // Writing the records into a fresh page and comparing the texts catches differences of form too,
  // such as extra spaces. An array of 9 records fails on its size and is later split into pages of
  // 8 and 1; "[]" fails because the queue keeps no empty page.
  page.asWritten = !page.records.empty() && page.records.size() <= ImpressionQueue::kPageRecords &&
                   page.records.size() == array.size() && written.text() == text;
  return page;
}

class Reader {
 public:
  explicit Reader(const rv::PlayerPrefs& prefs) : prefs_(prefs) {}

  ImpressionStore::Loaded Read() {
    const std::optional<PageRange> further = ReadFurtherPages();
    if (prefs_.HasKey(AdvertKeys::kImpressionList)) {
      // The first key does not carry its page number, so the index supplies it: with "[3,4]" this
      // is page 2.
      Take(AdvertKeys::kImpressionList, further ? further->first - 1 : 1);
    } else if (further) {
      Report(AdvertKeys::kImpressionList, "the key is missing", "its records are lost");
    }
    if (further) {
      for (std::uint64_t number = further->first; number <= further->last; ++number) {
        Take(ImpressionStore::PageKey(number), number);
      }
    }
    loaded_.stale = !asWritten_ || !loaded_.problems.empty();
    if (loaded_.stale) {
      // AppendText opens pages as they fill, so the numbering starts at 1 and the gaps left by
      // lost pages close.
      for (const auto& page : pages_) {
        for (const std::string& record : page.second.records) loaded_.queue.AppendText(record);
      }
    } else {
      // Each page was found and parsed here, so the numbers run without a gap, as AppendPage
      // requires, and the page keys in the store stay valid for later changes.
      for (const auto& [number, read] : pages_) {
        ImpressionQueue::Page page(number);
        for (const std::string& record : read.records) page.Append(record);
        loaded_.queue.AppendPage(std::move(page));
      }
    }
    return std::move(loaded_);
  }

 private:
  std::optional<PageRange> ReadFurtherPages() {
    if (!prefs_.HasKey(AdvertKeys::kImpressionPages)) return std::nullopt;
    loaded_.storedKeys.push_back(AdvertKeys::kImpressionPages);
    std::string error;
    std::optional<PageRange> range =
        ReadIndex(prefs_.GetString(AdvertKeys::kImpressionPages), error);
    if (!range) {
      Report(AdvertKeys::kImpressionPages, error,
             std::string("the pages after ") + AdvertKeys::kImpressionList +
                 " cannot be found and their records are lost");
    }
    return range;
  }

  void Take(const std::string& key, std::uint64_t number) {
    if (!prefs_.HasKey(key)) {
      Report(key, "the key is missing", "its records are lost");
      return;
    }
    // Noted before parsing, so that Rewrite also replaces or deletes a key whose text cannot be
    // read.
    loaded_.storedKeys.push_back(key);
    std::string error;
    std::optional<ReadPage> page = ParsePage(prefs_.GetString(key), error);
    if (!page) {
      Report(key, error, "its records are dropped, the other pages are kept");
      return;
    }
    asWritten_ = asWritten_ && page->asWritten;
    pages_.emplace_back(number, std::move(*page));
  }

  void Report(const std::string& key, const std::string& reason, const std::string& loss) {
    loaded_.problems.push_back(key + ": " + LogText::Escape(reason) + "; " + loss + ".");
  }

  const rv::PlayerPrefs& prefs_;
  ImpressionStore::Loaded loaded_;
  std::vector<std::pair<std::uint64_t, ReadPage>> pages_;
  bool asWritten_ = true;
};

void StorePage(rv::PlayerPrefs& prefs, const ImpressionQueue& queue, std::size_t index) {
  const ImpressionQueue::Page& page = queue.pages()[index];
  prefs.SetString(index == 0 ? std::string(AdvertKeys::kImpressionList)
                             : ImpressionStore::PageKey(page.number()),
                  page.text());
}

// An index left behind with a single page would make the next read look for pages that are gone
// and report them as lost.
void StoreIndex(rv::PlayerPrefs& prefs, const ImpressionQueue& queue) {
  if (queue.pages().size() < 2) {
    prefs.DeleteKey(AdvertKeys::kImpressionPages);
    return;
  }
  prefs.SetString(AdvertKeys::kImpressionPages, IndexText(queue));
}

}  // namespace

std::string ImpressionStore::PageKey(std::uint64_t number) {
  return std::string(AdvertKeys::kImpressionList) + "." + std::to_string(number);
}

ImpressionStore::Loaded ImpressionStore::Read(const rv::PlayerPrefs& prefs) {
  return Reader(prefs).Read();
}

// Deletes the old keys that the new layout does not use, then writes all pages. If page 5 of 4, 5
// and 6 was unreadable, full pages 4 and 6 come back as 1 and 2: keys ".5" and ".6" go, and the
// first key, ".2" and the index are written.
void ImpressionStore::Rewrite(rv::PlayerPrefs& prefs, const ImpressionQueue& queue,
                              const std::vector<std::string>& storedKeys) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < queue.pages().size(); ++i) {
    keys.push_back(i == 0 ? std::string(AdvertKeys::kImpressionList)
                          : PageKey(queue.pages()[i].number()));
  }
  if (queue.pages().size() >= 2) keys.emplace_back(AdvertKeys::kImpressionPages);
  for (const std::string& key : storedKeys) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) prefs.DeleteKey(key);
  }
  for (std::size_t i = 0; i < queue.pages().size(); ++i) StorePage(prefs, queue, i);
  StoreIndex(prefs, queue);
}

// The queue must hold a record, since the last page is found at size() - 1.
void ImpressionStore::StoreAppended(rv::PlayerPrefs& prefs, const ImpressionQueue& queue) {
  StorePage(prefs, queue, queue.pages().size() - 1);
  StoreIndex(prefs, queue);
}

// When pages 1, 2 and 3 lose page 1, key ".2" is deleted, page 2 is written under the first key
// and the index changes from "[2,3]" to "[3,3]".
void ImpressionStore::StoreRemoved(rv::PlayerPrefs& prefs, const ImpressionQueue& queue,
                                   bool firstPageWent) {
  if (queue.empty()) {
    prefs.DeleteKey(AdvertKeys::kImpressionList);  // the key goes with the last record
    prefs.DeleteKey(AdvertKeys::kImpressionPages);
    return;
  }
  // The next page moved into the first key.
  if (firstPageWent) prefs.DeleteKey(PageKey(queue.pages().front().number()));
  StorePage(prefs, queue, 0);
  StoreIndex(prefs, queue);
}

}  // namespace sdk
