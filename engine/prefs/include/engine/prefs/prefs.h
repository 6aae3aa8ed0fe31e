// The preference store: settings and progress that outlive a run, as 32-bit integers, floats and
// strings under string keys, kept in one SQLite file, <data dir>/prefs.sqlite3.
//
//   eng::Prefs prefs(eng::Prefs::DefaultDataDir("mygame"));
//   const int best = prefs.GetInt("best_score");   // 0 until first set
//   prefs.SetInt("best_score", best + 10);         // on disk when this returns
//
// The file is the table prefs(key, type, value), type being 'int', 'float' or 'string', so other
// tools can read it with the sqlite3 shell. Nothing here throws: a file that fails SQLite's
// integrity check or is not a store of this table is set aside (renamed beside itself, never
// changed or deleted) and a new one started; a store that may only be read (its file or its
// folder read-only) is read into memory without writing beside it, so its values are used,
// nothing is saved and no file is left that a later game could not write; a store that cannot be
// opened at all is kept in memory for the run; a failed write is logged with its key. All of it is
// logged under "prefs", and UnsavedWrites() counts every change that did not reach the disk, so a
// program can say so when it exits.
//
// One Prefs is used from one thread. Several processes may share a data dir: a write waits up to
// busyTimeoutMs for another process's write to finish; past that it is kept, in order, and tried
// again before the next write and by Flush(), never dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace eng {

class Prefs {
 public:
  static constexpr int kDefaultBusyTimeoutMs = 5000;

  // Opens or creates <dataDir>/prefs.sqlite3, creating dataDir if needed.
  explicit Prefs(const std::filesystem::path& dataDir, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The value stored under key, or defaultValue if the key is absent or holds another type
  // (GetInt of a key set with SetFloat gives defaultValue; the first such read of a key logs a
  // warning naming the key, the type found and the default used).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // Stores value under key, replacing any value of any type, and commits it to disk at once.
  // Floats read back bit for bit; NaN cannot be stored (logged, the old value stays).
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Runs `change` as one transaction that holds the store's write lock from its first read to
  // its commit, so a read-modify-write is never interleaved with another process's:
  //   prefs.Update([&](eng::Prefs& p) { p.SetInt("cash", p.GetInt("cash") + score); });
  // The Get and Set calls `change` makes on its argument are part of the transaction. If another
  // process holds the lock past the busy timeout, `change` is kept and run again later (on fresh
  // values), so it must be safe to run more than once and must not capture what may be gone.
  // Made: where the change now lives. Not made: an error located at the store's file, of kind
  //   kBusy    kept, to be tried again (another process holds the lock, or an older change waits)
  //   kFailed  it failed (logged): nothing of it was made
  enum class Stored {
    kOnDisk,    // on disk now
    kInMemory,  // made, but only in memory: the store has no file this run
  };
  Result<Stored> Update(std::function<void(Prefs&)> change);
  // Tries every kept change again, in order; true when none is left.
  bool Flush();
  // Changes kept for another try.
  std::size_t PendingWrites() const;
  // Changes that failed or were made only in memory since this store was opened.
  std::size_t UnsavedWrites() const;

  // True if key holds a value of any type.
  bool HasKey(std::string_view key) const;
  // Removes key; nothing happens if it is absent.
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();

  // The store's file, <dataDir>/prefs.sqlite3, even while the store is kept in memory.
  const std::filesystem::path& File() const;
  // False when the file could not be used and values last only as long as this object.
  bool Persistent() const;

  // Changes with every write or removal made through any Prefs of this process, and differs
  // between two stores: a value read at one revision is still the stored one while Revision()
  // returns the same number (unless another program writes the file), so callers may keep it.
  std::uint64_t Revision() const { return revision_; }

  // $XDG_DATA_HOME/<folder> if that variable holds an absolute path, else
  // ~/.local/share/<folder> (home from $HOME, else the user database); the app names the folder.
  static std::filesystem::path DefaultDataDir(std::string_view folder);
  // The store's file in dataDir: <dataDir>/prefs.sqlite3.
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

 private:
  struct Store;
  using Change = std::function<void(Prefs&)>;
  // One change: run now inside an open transaction, else as a transaction of its own.
  Result<Stored> Commit(std::string what, Change change);
  // Commit for the setters, whose failures are logged and counted.
  void Write(std::string what, Change change);
  // The change as one transaction; an error of kind kBusy when the lock stayed held.
  Result<> TryTransaction(const Change& change);

  void Changed();

  std::filesystem::path file_;
  std::unique_ptr<Store> store_;
  std::uint64_t revision_ = 0;
};

}  // namespace eng
