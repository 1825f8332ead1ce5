// The one check of whether a file is still the one the tool read, wrote or
// kept, over the in-memory disk: what another program may have done to it
// meanwhile, against what the tool recorded of it.
#include "steps/still_ours.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_disk.h"
#include "logic/sha256.h"

namespace {

const char kFile[] = "/g/data/world/factions/hegemony.faction";
const std::string kBytes = "{\r\n\t\"standard_male\":[\r\n\t\t\"graphics/portraits/a.png\",\r\n\t],\r\n}\r\n";

const char* name_of(Sameness s) {
  switch (s) {
    case Sameness::same: return "same";
    case Sameness::gone: return "gone";
    case Sameness::unreadable: return "unreadable";
    case Sameness::replaced: return "replaced";
    case Sameness::resized: return "resized";
    case Sameness::touched: return "touched";
    case Sameness::other_bytes: return "other_bytes";
  }
  return "?";
}

TEST(StillOurs, WhatWasRecordedAgainstWhatTheDiskSaysNow) {
  std::string other = kBytes;
  other[other.find("a.png")] = 'z';
  struct Case {
    const char* what;
    std::function<void(fake::FakeDisk*)> meanwhile;
    // What the run recorded when it read the file, where that differs from
    // the file as it is now though the disk kept its identity.
    std::function<void(FileInfo*)> recorded_then;
    Sameness with_identity, hash_alone;  // as the edit checks, and as a journal can
  } cases[] = {
      {"left alone", nullptr, nullptr, Sameness::same, Sameness::same},
      {"rewritten in place, its size and time kept",
       [&](fake::FakeDisk* d) { d->overwrite_in_place(kFile, other); }, nullptr,
       Sameness::other_bytes, Sameness::other_bytes},
      {"replaced by a file of the same bytes",
       [](fake::FakeDisk* d) { d->put_file(kFile, kBytes); }, nullptr, Sameness::replaced,
       Sameness::same},
      {"replaced by a file of other bytes",
       [&](fake::FakeDisk* d) { d->put_file(kFile, other + "\r\n"); }, nullptr,
       Sameness::replaced, Sameness::other_bytes},
      {"its size changed, its identity kept", nullptr, [](FileInfo* i) { i->size += 2; },
       Sameness::resized, Sameness::same},
      {"its time changed, its size kept", nullptr, [](FileInfo* i) { --i->modified; },
       Sameness::touched, Sameness::same},
      {"removed", [](fake::FakeDisk* d) { d->remove_file(kFile, nullptr); }, nullptr,
       Sameness::gone, Sameness::gone},
      {"a link to nothing in its place",
       [](fake::FakeDisk* d) {
         d->remove_file(kFile, nullptr);
         d->put_link(kFile, "/g/data/world/factions/missing.faction");
       },
       nullptr, Sameness::unreadable, Sameness::unreadable},
      {"a folder in its place",
       [](fake::FakeDisk* d) {
         d->remove_file(kFile, nullptr);
         d->put_folder(kFile);
       },
       nullptr, Sameness::unreadable, Sameness::unreadable},
      {"no longer readable", [](fake::FakeDisk* d) { d->set_mode(kFile, 0); }, nullptr,
       Sameness::unreadable, Sameness::unreadable},
  };
  for (const Case& c : cases) {
    fake::FakeDisk disk;
    disk.put_file(kFile, kBytes);
    std::string bytes;
    const OnDisk then = look_at(disk, kFile, &bytes);
    ASSERT_TRUE(then.read) << c.what;
    ASSERT_EQ(bytes, kBytes) << c.what;
    Recorded with_identity{sha256_hex(kBytes), then.info};
    if (c.recorded_then) c.recorded_then(&*with_identity.read);
    if (c.meanwhile) c.meanwhile(&disk);

    const OnDisk now = look_at(disk, kFile, &bytes);
    // A file not read says why, for the words of what became of it.
    EXPECT_EQ(now.why.kind == DiskError::none, now.read) << c.what;
    EXPECT_STREQ(name_of(compare(with_identity, now)), name_of(c.with_identity)) << c.what;
    EXPECT_STREQ(name_of(compare({sha256_hex(kBytes), {}}, now)), name_of(c.hash_alone)) << c.what;
  }
}

TEST(StillOurs, TheFileIsReadOnceItsInformationWithItsBytes) {
  fake::FakeDisk disk;
  disk.put_file(kFile, kBytes);
  std::string bytes;
  const std::size_t before = disk.calls().size();
  const OnDisk now = look_at(disk, kFile, &bytes);
  EXPECT_EQ(std::vector<std::string>(disk.calls().begin() + before, disk.calls().end()),
            std::vector<std::string>{std::string("read ") + kFile});
  EXPECT_EQ(now.sha256, sha256_hex(kBytes));
  EXPECT_EQ(now.info.size, kBytes.size());
  EXPECT_TRUE(now.info.is_file);
}

TEST(StillOurs, AFileThatCannotBeReadSaysWhy) {
  fake::FakeDisk disk;
  disk.put_file(kFile, kBytes);
  disk.fail("read", kFile, "Permission denied");
  std::string bytes;
  const OnDisk now = look_at(disk, kFile, &bytes);
  EXPECT_FALSE(now.read);
  EXPECT_FALSE(now.gone);
  EXPECT_EQ(now.why.kind, DiskError::access_denied);
  EXPECT_STREQ(name_of(compare({sha256_hex(kBytes), {}}, now)), name_of(Sameness::unreadable));
}

}  // namespace
