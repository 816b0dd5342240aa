/*
 * Tests the asset cache from its naming rules up to its file operations. AssetsUtility turns URLs
 * and identifiers into save paths, and AssetMetadata is the small JSON record stored beside the
 * data. Cache ties the two together: it finds a record at the save path plus ".meta" and gets the
 * data file's extension from it. The cache tests therefore write both files through the fixture,
 * call Cache, and then look at the disk and the captured console. Status messages and image
 * decoding are tested without the cache.
 */
#include <gtest/gtest.h>

#include "framework/assets/AssetMetadata.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsResource.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "framework/assets/ImageDecoder.h"
#include "platform/engine/Console.h"
#include "tests/framework/assets/AssetsTestSupport.h"

namespace Halvora::Assets {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

TEST(AssetsUtilityTest, HashIsStableOverUtf16Units) {
  struct Case {
    const char* text;
    std::int32_t hash;
  };
  const Case cases[] = {{"abc", 1099313834},
                        {"", 371857150},
                        {"a", 372029373},
                        {"http://example.com/a.png", 1715977726}};
  for (const Case& c : cases) EXPECT_EQ(AssetsUtility::HashText(c.text), c.hash) << c.text;
  // "é" is one UTF-16 unit (0xE9) though two UTF-8 bytes; a supplementary character is two units.
  const std::uint32_t h1 = (5381u * 33u) ^ 0xE9u;
  EXPECT_EQ(AssetsUtility::HashText("\xC3\xA9"),
            static_cast<std::int32_t>(h1 + 5381u * 1566083941u));
  // Hashing stops at a NUL. The length 5 is needed to get the characters behind it into the string
  // at all.
  EXPECT_EQ(AssetsUtility::HashText(std::string("ab\0cd", 5)), AssetsUtility::HashText("ab"));
}

TEST(AssetsUtilityTest, TemporaryPathsStayInsideTheirFolder) {
  struct Case {
    std::string url;
    std::string stemName;  // the name before "_<hash>"
  };
  // The name is the last path segment without query, fragment and last extension, and unsuitable
  // characters become "_". In the encoded case the segment turns into ".._2F.._2Fetc_2Fpasswd",
  // and cutting at its last dot leaves ".._2F.". An empty name is fine, since the hash of the
  // whole URL follows it.
  const Case cases[] = {
      {"http://example.com/a.png", "a"},
      {"https://cdn.example.com/ads/banner.final.mp4?token=1#x", "banner.final"},
      {"https://example.com/..%2F..%2Fetc%2Fpasswd", ".._2F."},  // encoded separators stay text
      {"https://example.com/../..", "_"},
      {"https://example.com/", ""},
      {"https://example.com", ""},
      {"https://example.com/a\\b.png", "a_b"},
      {"https://example.com/" + std::string(300, 'x') + ".png",
       std::string(AssetsUtility::kMaxDerivedNameLength, 'x')},
  };
  for (const Case& c : cases) {
    const std::string stem = AssetsUtility::GetTemporaryCachePathStem(c.url);
    const std::int32_t hash = AssetsUtility::HashText(c.url);
    // The sign of the hash is dropped in the file name. Widening to 64 bits comes first because
    // the smallest 32-bit value has no positive counterpart in 32 bits.
    const std::string digits = std::to_string(hash < 0 ? -static_cast<std::int64_t>(hash) : hash);
    EXPECT_EQ(stem, "Temp/" + c.stemName + "_" + digits) << c.url;
    // "Temp/" takes positions 0 to 4, so the search from 5 finds any separator that came from the
    // URL.
    EXPECT_EQ(stem.find('/', 5), std::string::npos) << c.url;
  }
  EXPECT_EQ(AssetsUtility::GetTemporaryCachePathStem("http://example.com/a.png"),
            "Temp/a_1715977726");
}

TEST(AssetsUtilityTest, ServerAddressesAndCachePaths) {
  EXPECT_EQ(AssetsUtility::CombineUri("https://s.example.com//", "//bundles/hero.png"),
            "https://s.example.com/bundles/hero.png");
  EXPECT_THROW(AssetsUtility::CombineUri("", "x"), std::invalid_argument);
  EXPECT_EQ(AssetsUtility::GetFilePathInCache("\\/r"), "AssetBundles/r");

  AssetsResource resource;
  resource.identifier = "hero";
  AssetsResourceVariant variant;
  EXPECT_EQ(AssetsUtility::GetVariantCachePath(resource, variant), "AssetBundles/hero");
  variant.identifier = "hd";
  EXPECT_EQ(AssetsUtility::GetVariantCachePath(resource, variant), "AssetBundles/hero/hd");
  // Identifiers become single path components, so separators and dot names are refused. In the
  // empty case the resource identifier is at fault, as an empty variant identifier was accepted
  // above.
  for (const char* bad : {"..", ".", "a/b", "a\\b", ""}) {
    variant.identifier = bad;
    resource.identifier = bad;
    EXPECT_THROW((void)AssetsUtility::GetVariantCachePath(resource, variant), std::invalid_argument)
        << bad;
  }
  variant.serverRelativePath = "/bundles/hero.png";
  EXPECT_EQ(AssetsUtility::GetLegacyCachePath(variant), "AssetBundles/bundles/hero.png");
  // Legacy paths may hold several components, but parent steps and empty components are refused.
  // The result is then an empty optional, not an exception as for variant paths.
  for (const char* bad : {"../x", "a/../../x", "", "a//b"}) {
    variant.serverRelativePath = bad;
    EXPECT_FALSE(AssetsUtility::GetLegacyCachePath(variant).has_value()) << bad;
  }
}

TEST(AssetMetadataTest, RecordsRoundTripAndBadRecordsAreRefused) {
  const AssetMetadata record{3, "image/png", ".png"};
  EXPECT_EQ(AssetMetadata::Parse(record.ToJson()), record);
  EXPECT_EQ(AssetMetadata::Parse(R"({"fileVersion":1,"mimeType":"","fileExtension":""})"),
            (AssetMetadata{1, "", ""}));
  const std::string full = record.ToJson();
  // A record is refused as a whole when one field is missing, has the wrong type or is out of
  // range; 4294967296 is one more than 32 unsigned bits hold. The extension is appended to a save
  // path, so it may not contain separators and must start with a dot. ".meta" would make the data
  // file collide with its own record.
  const std::vector<std::string> bad = {
      full.substr(0, full.size() / 2),  // truncated
      "",
      "[]",
      R"({"fileVersion":-1,"mimeType":"a","fileExtension":""})",
      R"({"fileVersion":4294967296,"mimeType":"a","fileExtension":""})",
      R"({"fileVersion":"1","mimeType":"a","fileExtension":""})",
      R"({"fileVersion":1,"mimeType":2,"fileExtension":""})",
      R"({"fileVersion":1,"mimeType":"a"})",
      R"({"fileVersion":1,"mimeType":"a","fileExtension":"/../../x"})",
      R"({"fileVersion":1,"mimeType":"a","fileExtension":".meta"})",
      R"({"fileVersion":1,"mimeType":"a","fileExtension":"png"})",
  };
  for (const std::string& text : bad) EXPECT_FALSE(AssetMetadata::Parse(text).has_value()) << text;
}

TEST(AssetsStatusCodeTest, EveryCodeHasItsMessage) {
  namespace Code = AssetsRequestStatusCode;
  EXPECT_EQ(Code::GetMessage(Code::Success), "Loading the resource has loaded successfully.");
  EXPECT_EQ(Code::GetMessage(Code::UnknownError), "Unknown assets request error.");
  EXPECT_EQ(Code::GetMessage(Code::ResourceSaveFailed),
            "Unknown error while saving the resource on disk.");
  EXPECT_EQ(Code::GetMessage(Code::NoSpaceOnDisk),
            "Not enough space on disk to save the resource.");
  EXPECT_EQ(Code::GetMessage(Code::ResourceLoadFailed),
            "Unknown error while loading the resource to memory.");
  EXPECT_EQ(Code::GetMessage(Code::BadWebRequest),
            "Invalid web request. Check settings of the resource variant in the config.");
  EXPECT_EQ(Code::GetMessage(Code::WebRequestCanceled), "Web request has been cancelled.");
  EXPECT_EQ(Code::GetMessage(Code::AlreadyDownloading),
            "Already downloading the assets resource by another request.");
  EXPECT_EQ(Code::GetMessage(Code::ClientClosedRequest), "Client closed the request.");
  EXPECT_EQ(Code::GetMessage(Code::ServerError), "Unknown server error.");
  // A code without a message gives an empty text, unlike UnknownError, which has its own.
  EXPECT_EQ(Code::GetMessage(2), "");
}

class CacheTest : public ::testing::Test {
 protected:
  // Lays out a cached resource the way Cache expects it: data at the save path plus extension,
  // record at the save path plus ".meta". With an empty extension the data file is the save path
  // itself.
  void Put(const std::string& savePath, const AssetMetadata& record,
           const std::string& data = "data") {
    WriteFile(roots.Persistent(savePath + record.fileExtension), data);
    WriteFile(roots.Persistent(savePath + ".meta"), record.ToJson());
  }

  rv::CapturingConsole console;
  test::TemporaryRoots roots;
};

TEST_F(CacheTest, TemporaryFilesAreFoundThroughTheirRecord) {
  const std::string url = "http://example.com/a.png";
  Put("Temp/a_1715977726", {1, "image/png", ".png"});
  std::optional<AssetMetadata> metadata;
  // The URL alone gives "Temp/a_1715977726"; the ".png" comes from the record found there.
  EXPECT_EQ(AssetsUtility::GetTemporaryCachePathForUrl(url, metadata), "Temp/a_1715977726.png");
  ASSERT_TRUE(metadata.has_value());
  bool upToDate = false;
  EXPECT_EQ(Cache::GetCachedFilePathForUrl(url, 1, upToDate), "Temp/a_1715977726.png");
  EXPECT_TRUE(upToDate);
  // An outdated copy is still returned; the flag is what tells the caller that version 1 is less
  // than the required 2.
  EXPECT_TRUE(Cache::GetCachedFilePathForUrl(url, 2, upToDate).has_value());
  EXPECT_FALSE(upToDate);

  // Second rule: the record of a data path is found without its extension; folders stay.
  Cache::DeleteFile("Temp/a_1715977726.png", false);
  EXPECT_TRUE(test::FilesUnder(roots.Persistent()).empty());
  EXPECT_TRUE(fs::is_directory(roots.Persistent("Temp")));
}

TEST_F(CacheTest, VersionCheckWarnsAboutNewerCopies) {
  Put("AssetBundles/r/v", {2, "image/png", ".png"});
  // A copy is up to date when its version is at least the required one. Version 2 fails against 3
  // and passes silently against 2; against 1 it passes with the one warning counted below.
  EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/r/v", 3));
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "version is higher"), 0);
  EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/r/v", 2));
  EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/r/v", 1));
  EXPECT_EQ(console.Count(rv::LogChannel::Warning,
                          "Cached resource 'AssetBundles/r/v' version is higher than required."),
            1);
  EXPECT_EQ(Cache::GetFileVersion("AssetBundles/r/v"), 2u);
  EXPECT_THROW(Cache::GetFileVersion("AssetBundles/r/missing"), std::runtime_error);
  fs::remove(roots.Persistent("AssetBundles/r/v.png"));
  EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/r/v", 1));  // a record alone is no copy
}

TEST_F(CacheTest, ListingStripsOnlyTheTrailingMetaAndDiscardsCorruptRecords) {
  EXPECT_TRUE(Cache::GetFilesInDirectory("Temp").empty());  // no folder yet
  // The record on disk is "Temp/x.meta_5.meta". Cutting at the first ".meta" would give the wrong
  // save path "Temp/x", and the folder "a.meta" below sets the same trap.
  Put("Temp/x.meta_5", {1, "video/mp4", ".mp4"});
  Put("AssetBundles/a.meta/v", {1, "", ""});
  WriteFile(roots.Persistent("Temp/empty.meta"), "");
  WriteFile(roots.Persistent("Temp/broken.png"), "old");
  WriteFile(roots.Persistent("Temp/broken.meta"),
            R"({"fileVersion":1,"mimeType":"image/png","fileExt)");

  // Listing also cleans up: a record that does not parse is reported once and deleted together
  // with its data file. That record cannot supply the extension, yet "broken.png" has to go too.
  const auto temp = Cache::GetFilesInDirectory("Temp");
  ASSERT_EQ(temp.size(), 1u);
  EXPECT_EQ(temp[0].savePath, "Temp/x.meta_5");
  EXPECT_EQ(temp[0].dataPath, "Temp/x.meta_5.mp4");
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "Temp/broken.meta"), 1);
  EXPECT_FALSE(fs::exists(roots.Persistent("Temp/broken.meta")));
  EXPECT_FALSE(fs::exists(roots.Persistent("Temp/broken.png")));
  EXPECT_TRUE(
      fs::exists(roots.Persistent("Temp/empty.meta")));  // empty records are skipped, not judged

  const auto named = Cache::GetFilesInDirectory("AssetBundles");
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].dataPath, "AssetBundles/a.meta/v");
}

TEST_F(CacheTest, MovesRefuseOccupiedTargetsAndThePackage) {
  // Here ".png" is part of the save path and the extension is empty, so the record is
  // "hero.png.meta". The different contents show later which file ended up at the target.
  Put("AssetBundles/old/hero.png", {1, "", ""}, "legacy");
  Put("AssetBundles/hero", {1, "", ""}, "current");
  EXPECT_FALSE(Cache::MoveFile("AssetBundles/old/hero.png", "AssetBundles/hero"));
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "Cannot move file to the occupied path."), 1);
  // Neither path exists; the package is read-only, so the move is refused with its own message.
  EXPECT_FALSE(Cache::MoveFile("a", "b", TargetDirectory::StreamingAssets));
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "You can't modify Streaming Assets in runtime!"),
            1);

  // Freeing the target is what lets the same move succeed.
  Cache::DeleteFile("AssetBundles/hero", false);
  EXPECT_TRUE(Cache::MoveFile("AssetBundles/old/hero.png", "AssetBundles/hero"));
  EXPECT_EQ(ReadFile(roots.Persistent("AssetBundles/hero")), "legacy");
  EXPECT_TRUE(Cache::ContainsFile("AssetBundles/hero"));
}

TEST_F(CacheTest, DeletingRemovesEmptyParentsUpToTheTopFolder) {
  Put("AssetBundles/r/v", {1, "image/png", ".png"});
  Put("Temp/t_1", {1, "", ""});
  // With true, the folder "r" and then "AssetBundles" itself go once they are empty. The root
  // above them has to stay, even after "Temp" has gone as well.
  Cache::DeleteFile("AssetBundles/r/v", true);
  EXPECT_FALSE(fs::exists(roots.Persistent("AssetBundles")));
  Cache::DeleteFile("Temp/t_1", true);
  EXPECT_FALSE(fs::exists(roots.Persistent("Temp")));
  EXPECT_TRUE(fs::exists(roots.Persistent()));
}

TEST(ImageDecoderTest, DecodesPngBottomUpAndRefusesOtherBytes) {
  const std::string png = test::PngImage(3, 2);
  const std::vector<std::uint8_t> bytes(png.begin(), png.end());
  const rv::TextureRef texture = ImageDecoder::Decode(bytes);
  // Fatal on null, as the checks below read through the pointer.
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  // The texture's first row is the image's bottom row (y = 1).
  EXPECT_EQ(texture->pixels[0 * 4 + 1], 1);
  // Pixels take 4 bytes, and the test image stores x in red and y in green. Index 3 + 2 is the
  // third pixel of the second texture row, so it reads x = 2 and y = 0, the top row of the image.
  EXPECT_EQ(texture->pixels[(3 + 2) * 4 + 0], 2);
  EXPECT_EQ(texture->pixels[(3 + 2) * 4 + 1], 0);

  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(ImageDecoder::Decode(text), nullptr);
  // A PNG signature and header chunk take 33 bytes, so 40 bytes hold a valid header but no pixel
  // data. Bad input gives null in all three cases, not an exception.
  EXPECT_EQ(ImageDecoder::Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40)),
            nullptr);
  EXPECT_EQ(ImageDecoder::Decode({}), nullptr);
}

}  // namespace
}  // namespace Halvora::Assets
