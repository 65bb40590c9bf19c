/*
 * Wraps SQLite's default file system and passes the calls on to it, except that writes can be
 * switched to fail. SQLite calls Open with a block of memory that holds this layer's File followed
 * by the real handle, and from then on reaches the file through kMethods, whose functions find the
 * real handle with Real(). Register has to run before a connection names this file system, because
 * it fills in both g_real and the table SQLite works from.
 */
#include "FailingVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

std::atomic<bool> FailingVfs::failWrites{false};

namespace {

sqlite3_vfs* g_real = nullptr;
// SQLite keeps the pointer it is given at registration, so this table needs static storage and
// must stay valid while it is registered.
sqlite3_vfs g_vfs;

struct File {
  // Has to be the first member: SQLite knows the file by a pointer to this base, and the casts to
  // File rely on both having the same address.
  sqlite3_file base;
  sqlite3_file* real;  // allocated right after this struct
};

// Valid only for a handle that Open has filled in, as it reads the pointer stored there.
sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
  return Real(f)->pMethods->xRead(Real(f), p, n, o);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  // Checked before the real call, so a failed write leaves the file untouched. The flag is read on
  // each write, so it also affects connections that are already open. Truncate and Sync still go
  // through.
  if (FailingVfs::failWrites) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
  return Real(f)->pMethods->xTruncate(Real(f), s);
}
int Sync(sqlite3_file* f, int flags) {
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) {
  return Real(f)->pMethods->xFileSize(Real(f), s);
}
int Lock(sqlite3_file* f, int l) {
  return Real(f)->pMethods->xLock(Real(f), l);
}
int Unlock(sqlite3_file* f, int l) {
  return Real(f)->pMethods->xUnlock(Real(f), l);
}
int CheckReservedLock(sqlite3_file* f, int* r) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int FileControl(sqlite3_file* f, int op, void* a) {
  return Real(f)->pMethods->xFileControl(Real(f), op, a);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// SQLite's write-ahead log needs the shared-memory calls, so these four must be passed on for WAL
// databases to work through this layer.
int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), o, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int d) {
  return Real(f)->pMethods->xShmUnmap(Real(f), d);
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return Real(f)->pMethods->xFetch(Real(f), o, n, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

// The leading 3 tells SQLite that the shared-memory calls (version 2) and Fetch and Unfetch
// (version 3) are present. The entries are matched by position, so their order must follow the
// declaration of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // The first byte after File. The space is there because Register adds the real handle's size to
  // szOsFile: with a 16-byte File and a 120-byte real handle, SQLite allocates 136 bytes and the
  // real one starts at offset 16.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // Only a file the real system opened may be closed through these methods.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  // The real result is passed on even on failure, as SQLite decides by pMethods, not by this code,
  // whether a close is due.
  return rc;
}

int Delete(sqlite3_vfs*, const char* n, int s) {
  return g_real->xDelete(g_real, n, s);
}
int Access(sqlite3_vfs*, const char* n, int f, int* r) {
  return g_real->xAccess(g_real, n, f, r);
}
int FullPathname(sqlite3_vfs*, const char* n, int s, char* o) {
  return g_real->xFullPathname(g_real, n, s, o);
}
void* DlOpen(sqlite3_vfs*, const char* n) {
  return g_real->xDlOpen(g_real, n);
}
void DlError(sqlite3_vfs*, int n, char* m) {
  g_real->xDlError(g_real, n, m);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) {
  return g_real->xDlSym(g_real, h, s);
}
void DlClose(sqlite3_vfs*, void* h) {
  g_real->xDlClose(g_real, h);
}
int Randomness(sqlite3_vfs*, int n, char* o) {
  return g_real->xRandomness(g_real, n, o);
}
int Sleep(sqlite3_vfs*, int us) {
  return g_real->xSleep(g_real, us);
}
int CurrentTime(sqlite3_vfs*, double* t) {
  return g_real->xCurrentTime(g_real, t);
}
int GetLastError(sqlite3_vfs*, int n, char* m) {
  return g_real->xGetLastError(g_real, n, m);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
  return g_real->xCurrentTimeInt64(g_real, t);
}

}  // namespace

void FailingVfs::Register() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A null name asks for the default file system. It is looked up first because the sizes below
    // are copied from it.
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    // Version 2 adds xCurrentTimeInt64. The system-call hooks of version 3 stay null from the
    // memset, and SQLite does not look at them at this version.
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = NAME;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the existing default in place, so just the connections that ask for this name
    // can be made to fail.
    sqlite3_vfs_register(&g_vfs, 0);
  });
}
