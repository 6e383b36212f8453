// A save killed part-way leaves the old or the new contents, never a mix.
//
// A child process opens the store, changes every key and saves; it dies by SIGKILL during the
// save and the parent reopens the file. The kill comes either from inside the child's own file
// writes (a SQLite file layer that counts writes, syncs and truncations and kills the process
// before the n-th, for every n across the save) or from the parent after a delay.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/TypedStore.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// ---- A file layer that kills the process before its n-th write ----------------------------

struct KillShim {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  sqlite3_io_methods methods{};
  bool armed = false;
  int count = 0;   // writes, syncs and truncations since armed
  int killAt = 0;  // 0: only count
};
KillShim gShim;

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
ShimFile* AsShim(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f);
}
sqlite3_file* Real(sqlite3_file* f) {
  return AsShim(f)->real();
}

void CountWrite() {
  if (!gShim.armed) return;
  if (gShim.killAt > 0 && gShim.count + 1 >= gShim.killAt) raise(SIGKILL);
  ++gShim.count;
}

int ShimClose(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int ShimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int ShimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  CountWrite();
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  CountWrite();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int ShimSync(sqlite3_file* f, int flags) {
  CountWrite();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int ShimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int ShimLock(sqlite3_file* f, int l) {
  return Real(f)->pMethods->xLock(Real(f), l);
}
int ShimUnlock(sqlite3_file* f, int l) {
  return Real(f)->pMethods->xUnlock(Real(f), l);
}
int ShimCheckReserved(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int ShimFileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int ShimSectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int ShimDevice(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShimShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShimShmUnmap(sqlite3_file* f, int del) {
  return Real(f)->pMethods->xShmUnmap(Real(f), del);
}
int ShimFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int ShimUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  ShimFile* f = AsShim(file);
  std::memset(f->real(), 0, static_cast<size_t>(gShim.real->szOsFile));
  const int rc = gShim.real->xOpen(gShim.real, name, f->real(), flags, outFlags);
  f->base.pMethods = rc == SQLITE_OK && f->real()->pMethods ? &gShim.methods : nullptr;
  return rc;
}

// Makes the layer the default for this process (called in the child only).
void InstallShim(int killAt) {
  gShim.real = sqlite3_vfs_find(nullptr);
  gShim.vfs = *gShim.real;
  gShim.vfs.zName = "killshim";
  gShim.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + gShim.real->szOsFile;
  gShim.vfs.xOpen = ShimOpen;
  gShim.vfs.pNext = nullptr;
  sqlite3_io_methods& m = gShim.methods;
  m = {3,
       ShimClose,
       ShimRead,
       ShimWrite,
       ShimTruncate,
       ShimSync,
       ShimFileSize,
       ShimLock,
       ShimUnlock,
       ShimCheckReserved,
       ShimFileControl,
       ShimSectorSize,
       ShimDevice,
       ShimShmMap,
       ShimShmLock,
       ShimShmBarrier,
       ShimShmUnmap,
       ShimFetch,
       ShimUnfetch};
  gShim.killAt = killAt;
  sqlite3_vfs_register(&gShim.vfs, 1);
}

// ---- The two generations of the file --------------------------------------------------------

constexpr int kKeys = 600;

std::string Key(int i) {
  return "k" + std::to_string(i);
}

// Generation 1: kKeys ints, a string per key and a key that generation 2 deletes.
void WriteOld(const std::string& path) {
  TypedStore s(path);
  for (int i = 0; i < kKeys; ++i) {
    s.SetInt(Key(i), 1);
    s.SetString("s" + std::to_string(i), std::string(40, 'o'));
  }
  s.SetBool("gone", true);
  ASSERT_TRUE(s.Save());
}

// Generation 2 changes every value, deletes one key and adds one.
void ChangeToNew(TypedStore& s) {
  for (int i = 0; i < kKeys; ++i) {
    s.SetInt(Key(i), 2);
    s.SetString("s" + std::to_string(i), std::string(40, 'n'));
  }
  s.DeleteKey("gone");
  s.SetBool("added", true);
}

enum class Seen { Old, New, Mixed };

Seen Inspect(const std::string& path) {
  TypedStore s(path);
  int olds = 0, news = 0;
  for (int i = 0; i < kKeys; ++i) {
    const int v = s.GetInt(Key(i));
    const std::string text = s.GetString("s" + std::to_string(i));
    olds += v == 1 && text == std::string(40, 'o');
    news += v == 2 && text == std::string(40, 'n');
  }
  if (olds == kKeys && s.HasKey("gone") && !s.HasKey("added") && s.Keys().size() == 2u * kKeys + 1)
    return Seen::Old;
  if (news == kKeys && !s.HasKey("gone") && s.HasKey("added") && s.Keys().size() == 2u * kKeys + 1)
    return Seen::New;
  ADD_FAILURE() << "mixed file: " << olds << " old and " << news
                << " new values, gone=" << s.HasKey("gone") << " added=" << s.HasKey("added");
  return Seen::Mixed;
}

// Starts a child that opens the file, changes it to generation 2 and saves, reporting on
// `ready` just before the save and on `done` after it; a kill point of n > 0 kills it before
// its n-th write. Returns the child's pid.
pid_t StartSaver(const std::string& path, int killAt, int ready[2], int done[2]) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  Log::SetQuiet(true);
  if (killAt >= 0) InstallShim(killAt);
  {
    TypedStore s(path);
    ChangeToNew(s);
    gShim.armed = true;
    const char r = 'r';
    if (ready && write(ready[1], &r, 1) != 1) _exit(3);
    const bool ok = s.Save();
    const int count = gShim.count;
    if (done && write(done[1], &count, sizeof count) != sizeof count) _exit(3);
    if (!ok) _exit(4);
    if (ready) pause();  // wait for the parent's kill
  }
  _exit(0);
}

int WaitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

class InterruptedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string seed = dir.File("seed.db");
    WriteOld(seed);
    seedBytes = std::filesystem::file_size(seed);
    ASSERT_FALSE(std::filesystem::exists(seed + "-wal"));  // closed: one self-contained file
  }
  // Puts generation 1 back in place of whatever the last child left.
  void Reset() {
    std::error_code ec;
    for (const char* c : {"", "-wal", "-shm"})
      std::filesystem::remove(path + c, ec);
    std::filesystem::copy_file(dir.File("seed.db"), path);
  }

  TempDir dir;
  std::string path = dir.File("progress.db");
  uintmax_t seedBytes = 0;
};

}  // namespace

TEST_F(InterruptedSaveTest, KilledBeforeAnyWriteOfTheSaveLeavesOldOrNew) {
  // Count the writes of a whole save in a child that is not killed.
  Reset();
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t counter = StartSaver(path, 0, nullptr, done);
  int writes = 0;
  ASSERT_EQ(read(done[0], &writes, sizeof writes), static_cast<ssize_t>(sizeof writes));
  const int status = WaitStatus(counter);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(done[0]);
  close(done[1]);
  ASSERT_EQ(Inspect(path), Seen::New);
  ASSERT_GT(writes, 3);

  int olds = 0, news = 0;
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(writes));
    Reset();
    const int s = WaitStatus(StartSaver(path, n, nullptr, nullptr));
    ASSERT_TRUE(WIFSIGNALED(s) && WTERMSIG(s) == SIGKILL) << s;
    const Seen seen = Inspect(path);
    // Once the commit is written, no later kill may bring the old contents back.
    if (news > 0) {
      EXPECT_EQ(seen, Seen::New);
    }
    olds += seen == Seen::Old;
    news += seen == Seen::New;
  }
  // Early kill points keep the old file. The commit record is the save's last write (a commit
  // does not wait for a sync), so a kill before any of the writes may keep the old contents,
  // and the whole save, above, gives the new.
  EXPECT_GT(olds, 0);
  EXPECT_EQ(olds + news, writes);
}

TEST_F(InterruptedSaveTest, KilledFromOutsideAtDifferentMomentsLeavesOldOrNew) {
  for (int delayUs : {0, 100, 300, 700, 1500, 3000, 6000, 12000}) {
    SCOPED_TRACE("killed " + std::to_string(delayUs) + " us into the save");
    Reset();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = StartSaver(path, -1, ready, nullptr);
    char r = 0;
    ASSERT_EQ(read(ready[0], &r, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(pid, SIGKILL);
    const int s = WaitStatus(pid);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(s) && WTERMSIG(s) == SIGKILL) << s;
    EXPECT_NE(Inspect(path), Seen::Mixed);
  }
}
