#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "sdk/adverts/ImpressionQueue.h"

namespace sdk::test {

// The records of the stored impression queue, oldest first, read by the stored layout itself
// (the first page under "MP_IMP_LIST", the others under "MP_IMP_LIST.<n>" for n in the range
// "MP_IMP_LIST.pages" names), not by the code that writes it. Every page must be a non-empty
// compact JSON array.
inline std::vector<std::string> StoredImpressionTexts(const rv::PlayerPrefs& prefs) {
  std::vector<std::string> texts;
  auto readPage = [&](const std::string& key) {
    const std::string text = prefs.GetString(key);
    const nlohmann::json page = nlohmann::json::parse(text);
    EXPECT_TRUE(page.is_array() && !page.empty()) << key << ": " << text;
    EXPECT_EQ(text, page.dump()) << key;
    for (const auto& record : page) texts.push_back(record.dump());
  };
  if (!prefs.HasKey("MP_IMP_LIST")) {
    EXPECT_FALSE(prefs.HasKey("MP_IMP_LIST.pages"));
    return texts;
  }
  readPage("MP_IMP_LIST");
  if (prefs.HasKey("MP_IMP_LIST.pages")) {
    const auto range = nlohmann::json::parse(prefs.GetString("MP_IMP_LIST.pages"));
    for (auto n = range.at(0).get<std::uint64_t>(); n <= range.at(1).get<std::uint64_t>(); ++n) {
      readPage("MP_IMP_LIST." + std::to_string(n));
    }
  }
  return texts;
}

// The queue's records, oldest first, as plain dumps.
inline std::vector<std::string> QueueTexts(const ImpressionQueue& queue) {
  std::vector<std::string> texts;
  for (const ImpressionQueue::Page& page : queue.pages()) {
    for (const auto& record : nlohmann::json::parse(page.text())) texts.push_back(record.dump());
  }
  return texts;
}

// The "n" field of each record.
inline std::vector<int> Numbers(const std::vector<std::string>& texts) {
  std::vector<int> numbers;
  for (const std::string& text : texts) numbers.push_back(nlohmann::json::parse(text).at("n"));
  return numbers;
}

}  // namespace sdk::test
