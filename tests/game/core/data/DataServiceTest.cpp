/*
 * Checks how documents are saved as encrypted JSON files and read back, working on real files in a
 * temporary folder. SetUp gives each test its own folder, log sink and service. The helpers go
 * beneath the service: Decrypt shows what it really wrote, and WriteRaw and WriteEncrypted plant
 * bytes that it must then read. Tests judge the outcome by the return value, the bytes on disk and
 * the log records together. With a background writer attached, a test has to wait for the writer
 * to be idle before it looks at the disk itself.
 */
#include "game/core/Data/DataService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/FriendJsonData.h"
#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Reports = std::vector<AttackReport>;

// The helpers can decrypt the service's files only because a DataService built from a folder alone
// uses the same keys as BuildDataServiceKeys returns.
class DataServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole test program. Dropping the earlier sinks and adding a new one
    // makes an empty log_ mean that this test logged nothing.
    engine::Log::Reset();
    engine::Log::ClearSinks();
    log_ = std::make_shared<engine::RingSink>();
    engine::Log::AddSink(log_);
    keys_ = *BuildDataServiceKeys();
    service_ = std::make_unique<DataService>(folder());
  }
  void TearDown() override { engine::Log::Reset(); }

  fs::path folder() const { return dir_.path() / "data"; }
  fs::path file(const std::string& name) const { return folder() / (name + ".json"); }

  // A failed read or decryption is reported, but the helper goes on with an empty string, because
  // a fatal gtest assertion cannot be used in a function that returns a value.
  std::string Decrypt(const fs::path& path) const {
    auto bytes = platform::ReadFileBytes(path);
    EXPECT_TRUE(bytes.has_value());
    auto plain = platform::crypto::Aes256CbcDecrypt(keys_.key, keys_.iv, bytes.value_or(""));
    EXPECT_TRUE(plain.has_value());
    return plain.value_or("");
  }
  void WriteRaw(const fs::path& path, const std::string& bytes) const {
    // A planted file may come before any save, so the folder may not exist yet.
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the service reads them. Binary mode keeps them unaltered on platforms that translate line
    // ends.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void WriteEncrypted(const fs::path& path, const std::string& text) const {
    WriteRaw(path, *platform::crypto::Aes256CbcEncrypt(keys_.key, keys_.iv, text));
  }

  // Each call builds a new list, so a test can change one copy and use a second call as the
  // expected value. The two reports differ in type, outcome and kind of date to widen what a round
  // trip covers.
  static std::shared_ptr<Reports> SampleReports() {
    auto reports = std::make_shared<Reports>();
    reports->emplace_back(7, AttackType::Heist,
                          std::map<std::string, uint64_t>{{"LostAmount", 1500}},
                          engine::DateTime(2026, 3, 4, 10, 20, 30, 0, engine::DateTimeKind::Local)
                              .WithKind(engine::DateTimeKind::Local, 210));
    reports->emplace_back(3, AttackType::Shutdown, std::map<std::string, uint64_t>{{"Blocked", 1}},
                          engine::DateTime(2026, 3, 5, 8, 0, 0));
    reports->back().seen = true;
    return reports;
  }

  // Declared first and so destroyed last: the folder outlives the service that works in it.
  testsupport::TempDir dir_{"data-service"};
  std::shared_ptr<engine::RingSink> log_;
  DataServiceKeys keys_;
  std::unique_ptr<DataService> service_;
};

TEST_F(DataServiceTest, SavesIndentedUtf8JsonEncryptedWithoutHeaderAndLoadsItBack) {
  auto reports = SampleReports();
  ASSERT_TRUE(service_->SaveJson(reports, "AttackReports"));

  auto bytes = platform::ReadFileBytes(file("AttackReports"));
  ASSERT_TRUE(bytes);
  // AES in CBC mode works on blocks of 16 bytes, so a header or trailer of any other length would
  // show up here.
  EXPECT_EQ(bytes->size() % 16, 0u);
  EXPECT_EQ(bytes->find("rivalIndex"), std::string::npos) << "the file holds clear text";

  // The whole file is the ciphertext of the indented JSON text, nothing else.
  const std::string plain = Decrypt(file("AttackReports"));
  // Two spaces of indent and the member order are part of the format. The comparison is on the
  // exact text, not on the parsed values.
  EXPECT_EQ(plain, platform::json::OrderedJson(*reports).dump(2));
  // These three bytes are the UTF-8 byte order mark. The service reads a file that has one but
  // does not write one itself.
  EXPECT_FALSE(plain.starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(plain.starts_with("[\n  {\n    \"rivalIndex\": 7,\n    \"attackType\": 1,")) << plain;

  auto loaded = service_->LoadJson<Reports>("AttackReports");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, *reports);
  EXPECT_TRUE(log_->Records().empty());
}

// Reading is more lenient than writing: "isfirsttimeenter" fills IsFirstTimeEnter, and the key
// "EnterDay" becomes the enum value of that name.
TEST_F(DataServiceTest, ReadsAFileWrittenByAnotherWriterOfTheFormat) {
  // Members in another order, one missing, names in another case, a BOM.
  WriteEncrypted(file("FriendInfo"),
                 "\xEF\xBB\xBF{\"isfirsttimeenter\": false, \"BotFriends\": [{\"Index\": 4, "
                 "\"Networth\": 90}], \"BotSuggestionTriggered\": {\"EnterDay\": [1, 2]}}");
  auto loaded = service_->LoadJson<FriendJsonData>("FriendInfo");
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->IsFirstTimeEnter);
  ASSERT_EQ(loaded->BotFriends.size(), 1u);
  EXPECT_EQ(loaded->BotFriends[0], FriendJsonData::BotFriendData(4, 90));
  EXPECT_EQ(loaded->BotSuggestionTriggered.at(config::BotFriendCondition::EnterDay),
            (std::vector<int>{1, 2}));
  // InviteCode is absent from the text, so it comes out empty instead of making the load fail.
  EXPECT_EQ(loaded->InviteCode, "");
}

// A document that was never saved is a normal state, so a caller gets null and the log stays
// empty. An unreadable file also gives null, but with a log entry.
TEST_F(DataServiceTest, MissingFileLoadsAsNothingWithoutALog) {
  EXPECT_EQ(service_->LoadJson<Reports>("AttackReports"), nullptr);
  EXPECT_TRUE(log_->Records().empty());
}

// A null pointer still produces a file, so a cleared document replaces the old one instead of
// leaving it to be loaded again.
TEST_F(DataServiceTest, NullDocumentIsWrittenAsNullAndLoadsAsNothingQuietly) {
  ASSERT_TRUE(service_->SaveJson(std::shared_ptr<FriendJsonData>(), "FriendInfo"));
  EXPECT_EQ(Decrypt(file("FriendInfo")), "null");
  EXPECT_EQ(service_->LoadJson<FriendJsonData>("FriendInfo"), nullptr);
  // Encrypted empty text is not the same as a file of zero bytes: this one loads quietly as
  // nothing, while the zero-byte file counts as unreadable in the next test.
  WriteEncrypted(file("Empty"), "");
  EXPECT_EQ(service_->LoadJson<FriendJsonData>("Empty"), nullptr);
  EXPECT_TRUE(log_->Records().empty());
  EXPECT_TRUE(fs::exists(file("FriendInfo")));
}

// Every way a file can be unreadable: it loads as missing, is logged, and is
// kept aside so that the next save does not destroy it.
TEST_F(DataServiceTest, UnreadableFilesAreLoggedKeptAsideAndLoadAsMissing) {
  ASSERT_TRUE(service_->SaveJson(SampleReports(), "AttackReports"));
  const std::string good = *platform::ReadFileBytes(file("AttackReports"));
  // The text is valid JSON and the IV is the right one, so the key is the only thing wrong with
  // this file.
  auto otherKey = platform::crypto::Aes256CbcEncrypt(std::string(32, 'k'), keys_.iv, "[]");

  // Each case damages one layer: the length, the padding, the key, the JSON syntax or the type of
  // a member. Cutting off 16 bytes leaves a whole number of blocks, so a check of the length alone
  // would pass it. The big numbers would turn into plausible values if they were narrowed:
  // 4294967296 is 2^32 and becomes 0 in 32 bits, and 18446744073709551615 is 2^64 - 1 and becomes
  // -1.
  struct Case {
    const char* what;
    std::function<void()> write;
  } cases[] = {
      {"truncated to 17 bytes", [&] { WriteRaw(file("AttackReports"), good.substr(0, 17)); }},
      {"one byte short", [&] { WriteRaw(file("AttackReports"), good.substr(0, good.size() - 1)); }},
      {"last block cut off",
       [&] { WriteRaw(file("AttackReports"), good.substr(0, good.size() - 16)); }},
      {"empty file", [&] { WriteRaw(file("AttackReports"), ""); }},
      {"another key", [&] { WriteRaw(file("AttackReports"), *otherKey); }},
      {"not JSON", [&] { WriteEncrypted(file("AttackReports"), "[{\"rivalIndex\": "); }},
      {"object for a list", [&] { WriteEncrypted(file("AttackReports"), "{\"a\": 1}"); }},
      {"wrong member type",
       [&] { WriteEncrypted(file("AttackReports"), "[{\"seen\": \"yes\"}]"); }},
      {"bad date", [&] { WriteEncrypted(file("AttackReports"), "[{\"date\": \"yesterday\"}]"); }},
      // Numbers the fields cannot hold are refused rather than read as others.
      {"index beyond an int",
       [&] { WriteEncrypted(file("AttackReports"), "[{\"rivalIndex\": 1e300}]"); }},
      {"index beyond 32 bits",
       [&] { WriteEncrypted(file("AttackReports"), "[{\"rivalIndex\": 4294967296}]"); }},
      {"kind beyond its range",
       [&] { WriteEncrypted(file("AttackReports"), "[{\"attackType\": 18446744073709551615}]"); }},
      {"negative amount",
       [&] { WriteEncrypted(file("AttackReports"), "[{\"outcome\": {\"LostAmount\": -1}}]"); }},
      {"fractional index",
       [&] { WriteEncrypted(file("AttackReports"), "[{\"rivalIndex\": 2.5}]"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_->Clear();
    // Also removes the file kept aside by the previous case. If it stayed, the next one would be
    // kept under a numbered name and the check of the .corrupt file would see the older bytes.
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove(entry.path());
    c.write();
    // Read before the load, because the load moves the file away.
    const std::string written = *platform::ReadFileBytes(file("AttackReports"));

    EXPECT_EQ(service_->LoadJson<Reports>("AttackReports"), nullptr);
    EXPECT_TRUE(log_->Contains("could not read due to: "));
    EXPECT_FALSE(fs::exists(file("AttackReports")));
    const fs::path aside = folder() / "AttackReports.json.corrupt";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(*platform::ReadFileBytes(aside), written);

    // The next save writes a fresh file and leaves the kept one alone.
    ASSERT_TRUE(service_->SaveJson(std::make_shared<Reports>(), "AttackReports"));
    EXPECT_EQ(Decrypt(file("AttackReports")), "[]");
    EXPECT_EQ(*platform::ReadFileBytes(aside), written);
  }
}

// The first file kept aside gets the plain .corrupt name and the next one a number after it, so
// repeated failures lose none of the data. The bytes are no valid ciphertext, so it does not
// matter that Reports is not the type of this document.
TEST_F(DataServiceTest, ASecondUnreadableFileDoesNotReplaceTheFirstKeptOne) {
  WriteRaw(file("PawnInfo"), "first");
  EXPECT_EQ(service_->LoadJson<Reports>("PawnInfo"), nullptr);
  WriteRaw(file("PawnInfo"), "second");
  EXPECT_EQ(service_->LoadJson<Reports>("PawnInfo"), nullptr);
  EXPECT_EQ(*platform::ReadFileBytes(folder() / "PawnInfo.json.corrupt"), "first");
  EXPECT_EQ(*platform::ReadFileBytes(folder() / "PawnInfo.json.corrupt.1"), "second");
}

// The folder can vanish while the service is running, so a save must not rely on it having been
// there earlier.
TEST_F(DataServiceTest, SavingRecreatesADeletedDataFolder) {
  ASSERT_TRUE(service_->SaveJson(SampleReports(), "AttackReports"));
  fs::remove_all(folder());
  ASSERT_TRUE(service_->SaveJson(SampleReports(), "AttackReports"));
  EXPECT_EQ(*service_->LoadJson<Reports>("AttackReports"), *SampleReports());
}

TEST_F(DataServiceTest, AFailedSaveIsLoggedAndKeepsTheOldFile) {
  ASSERT_TRUE(service_->SaveJson(SampleReports(), "AttackReports"));
  const std::string before = *platform::ReadFileBytes(file("AttackReports"));
  // The folder path is taken by a plain file's child: it can't be created.
  WriteRaw(dir_.path() / "blocker", "x");
  // A path below a regular file fails for every user. A folder made read-only would not stop a
  // test run as root.
  DataService blocked(dir_.path() / "blocker" / "data");
  EXPECT_FALSE(blocked.SaveJson(SampleReports(), "AttackReports"));
  EXPECT_TRUE(log_->Contains("Error saving JSON data to "));
  EXPECT_EQ(*platform::ReadFileBytes(file("AttackReports")), before);
}

// A bad name is a mistake in the calling code, so it is thrown instead of being logged and
// returned as false like a failed write. Saving and loading both refuse the same names, and the
// backslash is refused even where the file system would allow it.
TEST_F(DataServiceTest, BadDocumentNamesRaiseAnArgumentErrorToTheCaller) {
  for (const std::string name : {"", "../AttackReports", "sub/AttackReports", "..", "a\\b"}) {
    SCOPED_TRACE(name);
    try {
      service_->SaveJson(SampleReports(), name);
      // Reached only when nothing was thrown. An exception of another type passes the catch and
      // fails the test as well.
      ADD_FAILURE() << "no error raised";
    } catch (const ArgumentError& e) {
      EXPECT_EQ(e.paramName(), "fileName");
      if (name.empty()) {
        EXPECT_STREQ(e.what(), "File name cannot be null or empty.");
      }
    }
    EXPECT_THROW(service_->LoadJson<Reports>(name), ArgumentError);
  }
  // This is where "../AttackReports" would have landed, one level above the data folder.
  EXPECT_FALSE(fs::exists(dir_.path() / "AttackReports.json"));
}

// The key is logged on purpose in both forms, as Base64 and as raw bytes. The record in the sink
// must hold neither, so the masking has to happen before a message reaches the sinks.
TEST_F(DataServiceTest, TheKeyNeverReachesTheLog) {
  const std::string keyText = platform::crypto::Base64Encode(keys_.key);
  engine::Log::Error("key=", keyText, " raw=", keys_.key);
  ASSERT_FALSE(log_->Records().empty());
  const std::string line = log_->Records().back().message;
  EXPECT_EQ(line.find(keyText), std::string::npos);
  EXPECT_EQ(line.find(keys_.key), std::string::npos);
}

TEST_F(DataServiceTest, InvalidKeySettingsFailSafelyAndNeverMoveAFileAside) {
  // The first call has a bad first argument and the second a bad second one, so either of them
  // alone is enough for a refusal.
  EXPECT_FALSE(DecodeDataServiceKeys("c2hvcnQ=", "NioeO46ThZ3EG2GXAkdpAw=="));
  EXPECT_FALSE(DecodeDataServiceKeys("v1OtEfVaDIdTmv/RmK1nwpB89XTgQ+rXGec/CWYJa60=", "!!"));
  EXPECT_TRUE(log_->Contains("not Base64"));

  ASSERT_TRUE(service_->SaveJson(SampleReports(), "AttackReports"));
  // Without keys nothing can be decrypted, but that says nothing about the file. Moving it aside
  // would hide a good document, so it stays in place and the service with valid keys still reads
  // it afterwards.
  DataService broken(folder(), std::nullopt);
  EXPECT_FALSE(broken.SaveJson(SampleReports(), "AttackReports"));
  EXPECT_EQ(broken.LoadJson<Reports>("AttackReports"), nullptr);
  EXPECT_TRUE(fs::exists(file("AttackReports")));
  EXPECT_EQ(*service_->LoadJson<Reports>("AttackReports"), *SampleReports());
}

TEST_F(DataServiceTest, BackgroundWritesAreReadBackInOrder) {
  platform::BackgroundWriter writer;
  service_->SetBackgroundWriter(&writer);
  auto reports = SampleReports();
  ASSERT_TRUE(service_->SaveJson(reports, "AttackReports"));
  reports->pop_back();
  ASSERT_TRUE(service_->SaveJson(reports, "AttackReports"));
  // There is no WaitIdle before this load: the load itself has to return the latest save, even if
  // the writer has not finished it. The first save had two reports and the second one, so an older
  // state would show.
  auto loaded = service_->LoadJson<Reports>("AttackReports");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, *reports);

  // What is written is the document as it was when saved, not as it is later.
  const Reports saved = *reports;
  ASSERT_TRUE(service_->SaveJson(reports, "AttackReports"));
  // Changing the list right after the save must not reach the file, so the content is fixed during
  // the call and not when the writer gets to it.
  reports->clear();
  writer.WaitIdle();
  EXPECT_EQ(*service_->LoadJson<Reports>("AttackReports"), saved);

  // A failed write on the writer is logged.
  WriteRaw(dir_.path() / "blocker", "x");
  DataService blocked(dir_.path() / "blocker" / "data");
  blocked.SetBackgroundWriter(&writer);
  // True means only that the save was accepted. The write fails later on the writer, and the log
  // is where that shows, whereas the same save without a writer returns false.
  EXPECT_TRUE(blocked.SaveJson(reports, "AttackReports"));
  writer.WaitIdle();
  EXPECT_TRUE(log_->Contains("Error saving JSON data to "));
}

TEST_F(DataServiceTest, ASaveThatChangesNothingWritesNothing) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "on a background writer" : "on the caller");
    fs::remove_all(folder());
    // Declared before the service, so the service is destroyed first and its writer is still alive
    // at that moment.
    platform::BackgroundWriter writer;
    DataService service(folder());
    if (background) service.SetBackgroundWriter(&writer);
    // Waits before reading the counter, so that a write still in progress is counted in both
    // modes.
    auto save = [&](const std::shared_ptr<Reports>& reports) {
      EXPECT_TRUE(service.SaveJson(reports, "AttackReports"));
      writer.WaitIdle();
      return service.DocumentsWritten();
    };
    // A missing file reads as an empty string, so the comparisons fail cleanly instead of opening
    // something that is not there.
    auto onDisk = [&] {
      return fs::status(file("AttackReports")).type() == fs::file_type::regular
                 ? platform::ReadFileBytes(file("AttackReports")).value_or("")
                 : std::string();
    };
    auto reports = SampleReports();
    EXPECT_EQ(save(reports), 1u);
    const std::string first = onDisk();
    EXPECT_EQ(save(reports), 1u) << "the same document was written again";
    EXPECT_EQ(onDisk(), first);
    reports->pop_back();
    EXPECT_EQ(save(reports), 2u);
    EXPECT_NE(onDisk(), first);
    // A file that went away is written again, unchanged or not.
    fs::remove(file("AttackReports"));
    // The content equals the last save, so a comparison with the remembered content alone would
    // skip it. The service must also notice that the file is gone.
    EXPECT_EQ(save(reports), 3u);
    EXPECT_TRUE(fs::exists(file("AttackReports")));
    // An empty slot is written once, as null.
    EXPECT_EQ(save(nullptr), 4u);
    EXPECT_EQ(save(nullptr), 4u);
    EXPECT_EQ(Decrypt(file("AttackReports")), "null");

    // A document loaded and saved as it was is not written either.
    ASSERT_TRUE(service.SaveJson(SampleReports(), "AttackReports"));
    writer.WaitIdle();
    // A new service has saved nothing yet, so it can know only from the load what the file holds.
    // Its counter starts at 0 and has to stay there.
    DataService restarted(folder());
    if (background) restarted.SetBackgroundWriter(&writer);
    auto loaded = restarted.LoadJson<Reports>("AttackReports");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(restarted.SaveJson(loaded, "AttackReports"));
    writer.WaitIdle();
    EXPECT_EQ(restarted.DocumentsWritten(), 0u);
  }
}

TEST_F(DataServiceTest, LeftoversOfACutShortWriteAreRemovedAtStart) {
  ASSERT_TRUE(service_->SaveJson(SampleReports(), "AttackReports"));
  // The name has the shape of the temporary file of an atomic write: a leading dot, the target's
  // name, the marker and a suffix.
  WriteRaw(folder() / (std::string(".AttackReports.json") + platform::kAtomicTempMarker + "1-1"),
           "half");
  EXPECT_EQ(service_->RemoveLeftovers(), 1);
  // One entry is left, so the cleanup removed the leftover and spared the document.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace game
