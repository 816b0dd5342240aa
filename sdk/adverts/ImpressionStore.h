#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "sdk/adverts/ImpressionQueue.h"

namespace sdk {

// The impression queue in the player preferences, one text key per page of the queue:
//   "MP_IMP_LIST"        the first (oldest) page: a compact JSON array of its records, the form
//                        the whole queue had before it was paged, so a queue of up to
//                        ImpressionQueue::kPageRecords records is stored exactly as it was;
//   "MP_IMP_LIST.<n>"    each further page in the same form, <n> its number in decimal;
//   "MP_IMP_LIST.pages"  only while there are further pages: "[first,last]", the numbers of the
//                        further pages, in order (every number between them is a page).
// An append rewrites the last page (and the index when it opens a page); a removal rewrites the
// first page, or, when that empties, moves the next page into "MP_IMP_LIST" (its own key goes)
// and rewrites the index. So a change writes a page or two and the index, never the whole
// backlog, and the keys together always hold the whole queue: the preferences write every change
// of a frame in one transaction. No key is left once the queue is empty.
//
// Reading takes "MP_IMP_LIST" without an index as a whole queue (the form before pages, of any
// length). A page that cannot be read (not JSON, not an array, missing) is reported and only its
// records are lost; an index that cannot be read leaves the first page alone. Elements that are
// not objects are dropped. Whenever the stored form is not the one the queue would write (an
// old single array, a damaged page), the caller rewrites it whole with Rewrite. Main thread.
class ImpressionStore {
 public:
  struct Loaded {
    ImpressionQueue queue;
    // One line per damaged key: the key, what is wrong with it and what was lost.
    std::vector<std::string> problems;
    // The stored form is not the queue's layout: pass storedKeys to Rewrite.
    bool stale = false;
    std::vector<std::string> storedKeys;  // the keys of the queue found in the store
  };

  [[nodiscard]] static Loaded Read(const rv::PlayerPrefs& prefs);
  // Replaces the stored form made of `storedKeys` by the queue's layout.
  static void Rewrite(rv::PlayerPrefs& prefs, const ImpressionQueue& queue,
                      const std::vector<std::string>& storedKeys);
  // After queue.Append.
  static void StoreAppended(rv::PlayerPrefs& prefs, const ImpressionQueue& queue);
  // After queue.PopFront, with its answer.
  static void StoreRemoved(rv::PlayerPrefs& prefs, const ImpressionQueue& queue,
                           bool firstPageWent);

  // The key of a page after the first.
  static std::string PageKey(std::uint64_t number);
};

}  // namespace sdk
