/*
 * Parses one subcommand, loads the settings from the content folder and runs the command on a
 * Session over the save folder. Session opens the store, puts it in a PlayerPrefs scope and then
 * builds the save manager; commands work through the manager and, for raw slot texts, through
 * PlayerPrefs. Inspect and export load the save first, while import and clear change it and then
 * flush. Failures are thrown up to RunSaveTool, which turns them into one line on `err` and an
 * exit status.
 */
#include "tools/pitfray-save/SaveTool.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "framework/core/CoreSettings.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SaveGameManager.h"
#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Json.h"
#include "platform/engine/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/text/OneLine.h"

namespace Pitfray {
namespace {

namespace fs = std::filesystem;

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kNoSave = 3;

// A failure the tool reports as one line and an exit status.
struct ToolError : std::runtime_error {
  // RunSaveTool catches this type ahead of std::exception, its base, so the status given here
  // reaches the caller. Other exceptions end as kFailed.
  ToolError(int status, const std::string& message) : std::runtime_error(message), status(status) {}
  int status;
};

// The first match wins: the requested folder, taken unchecked, then the source tree's, then two
// places relative to the executable. /opt/p/bin/pitfray-save tries /opt/p/bin/content, then
// /opt/p/share/pitfray/content. The last resort is "content" in the working folder, also
// unchecked.
std::string ResolveContentDir(const std::string& requested, const char* executable) {
  if (!requested.empty()) return requested;
  std::error_code ec;
  const std::string source = PITFRAY_SOURCE_CONTENT;
  // With an error_code, a folder that cannot be examined counts as absent instead of throwing.
  if (fs::is_directory(source, ec)) return source;
  fs::path exe = fs::weakly_canonical(fs::path(executable ? executable : ""), ec);
  for (fs::path candidate :
       {exe.parent_path() / "content", exe.parent_path().parent_path() / "share" / "pitfray" / "content"})
    if (fs::is_directory(candidate, ec)) return candidate.string();
  return "content";
}

using Engine::OneLine;

// Export ends its text with a newline, which Import takes off here. In " ab\n" the first kept
// index is 1 and the last 2, so 2 - 1 + 1 = 2 characters stay. Text that is all whitespace gives
// an empty string.
std::string Trim(std::string text) {
  const char* space = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Holds what one command needs of the save. Constructing it opens nothing; Open builds the store,
// scope and manager, either directly or through RequireSave.
class Session {
 public:
  Session(const std::string& saveDir, const Korvelsoft::CoreSettings& settings)
      : _saveDir(saveDir), _settings(settings) {}

  // True when the folder holds a preference store at all; nothing is created to find out.
  bool StoreExists() const {
    std::error_code ec;
    return fs::is_regular_file(fs::path(_saveDir) / Engine::SqlitePreferenceStore::FILE_NAME, ec);
  }

  Korvelsoft::SaveGameManager& Open() {
    try {
      _store = std::make_shared<Engine::SqlitePreferenceStore>(_saveDir);
    } catch (const std::exception& e) {
      throw ToolError(kFailed, "cannot open the save in " + _saveDir + ": " + e.what());
    }
    // The scope is set up before the manager and, in the destructor, outlives it, so the manager
    // exists only while the scope does.
    _scope = std::make_unique<Engine::PlayerPrefs::Scope>(_store);
    _manager = std::make_unique<Korvelsoft::SaveGameManager>(_settings.secure, _settings.autoSaveInterval);
    // The tool writes only when told to.
    _manager->secure.saveOnQuit = false;
    return *_manager;
  }

  // Loads the storage as the game would (an older slot when the current one is damaged); throws
  // when no slot holds anything, or nothing stored can be read.
  void RequireSave() {
    if (!StoreExists()) throw ToolError(kNoSave, "no save in " + _saveDir);
    Korvelsoft::SaveGameManager& manager = Open();
    // Text directly under PreferenceKey counts as a save too, so it is looked at besides the
    // numbered slots.
    bool anySlot = !Engine::PlayerPrefs::GetString(manager.PreferenceKey()).empty();
    // The max keeps slot 0 in the search even if backupSlots is negative. The loop stops at the
    // first slot with text.
    for (int32_t slot = 0; slot <= std::max(manager.secure.backupSlots, 0) && !anySlot; ++slot)
      anySlot = !Engine::PlayerPrefs::GetString(
                     Korvelsoft::SecureStorage::SlotKey(manager.secure.preferenceKey, slot))
                     .empty();
    if (!anySlot) throw ToolError(kNoSave, "no save in " + _saveDir);
    manager.CreateOrLoadSaveData(true);
    // Some text was found above, so empty data here means that it did not decode. That is kFailed,
    // as opposed to kNoSave for a store with nothing in it.
    if (manager.secure.data->empty())
      throw ToolError(kFailed, "the save in " + _saveDir + " cannot be read with the configured keys");
  }

  // Valid only after Open or RequireSave; until then the pointer is null.
  Korvelsoft::SaveGameManager& manager() { return *_manager; }
  const std::string& saveDir() const { return _saveDir; }

  // Import and Clear call this last, so a write that fails becomes an error status rather than a
  // reported success.
  void Flush() {
    try {
      Engine::PlayerPrefs::Flush();
    } catch (const std::exception& e) {
      throw ToolError(kFailed, std::string("the save could not be written: ") + e.what());
    }
  }

  ~Session() {
    // The manager's storage goes before the store it writes to.
    _manager.reset();
    // _store, a member, is released after this body, so it outlasts the scope that shares it.
    _scope.reset();
  }

 private:
  std::string _saveDir;
  Korvelsoft::CoreSettings _settings;
  // Shared with _scope. This and the two pointers below stay null until Open.
  std::shared_ptr<Engine::SqlitePreferenceStore> _store;
  std::unique_ptr<Engine::PlayerPrefs::Scope> _scope;
  std::unique_ptr<Korvelsoft::SaveGameManager> _manager;
};

void Inspect(Session& session, std::ostream& out) {
  session.RequireSave();
  Engine::Json::Value result = Engine::Json::Value::MakeObject();
  for (const auto& [key, text] : *session.manager().secure.data) {
    // The core version is plain text, not a wrapper, so it is passed on before any decoding is
    // tried.
    if (key == Korvelsoft::SaveGameManager::SAVEKEY_COREVERSION) {
      result[key] = text;
      continue;
    }
    auto wrapper = Korvelsoft::SerializationUtility::DeserializeFromBase64<Korvelsoft::SaveDataWrapper>(
        text, std::nullopt, false, nullptr);
    if (wrapper) {
      Engine::Json::Value section = Engine::Json::Value::MakeObject();
      section["version"] = wrapper->version;
      section["data"] = Engine::Json::FromOptional(wrapper->data);
      result[key] = std::move(section);
    } else {
      // An entry that does not decode is shown as stored, so none goes missing from the output.
      result[key] = text;
    }
  }
  out << Engine::Json::Write(result, 2) << "\n";
}

// The stored text of the slot that loads, as it is: exporting changes nothing (a save first would
// rotate the slots over the older backup).
void Export(Session& session, std::ostream& out) {
  session.RequireSave();
  Korvelsoft::SecureStorage& secure = session.manager().secure;
  // LoadedSlotKey depends on the load done by RequireSave, so that call must come first.
  const std::string text = Engine::PlayerPrefs::GetString(secure.LoadedSlotKey());
  // An empty string means no problem. The check precedes the output, so a refused export writes
  // nothing to `out`.
  if (const std::string problem = secure.CheckSaveText(text); !problem.empty())
    throw ToolError(kFailed, "no complete save in " + session.saveDir() + " to export: " + problem);
  out << text << "\n";
}

void Import(Session& session, const std::string& file, int64_t maxBytes) {
  // Refused by its size before it is read: an import may be hostile.
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  // On an error file_size returns the largest uintmax_t, so `ec` is tested first; otherwise a
  // missing file would be reported as too big. A file of exactly maxBytes passes.
  if (!ec && size > static_cast<uintmax_t>(maxBytes))
    throw ToolError(kFailed, file + " is " + std::to_string(size) + " bytes, more than maxSaveBytes (" +
                                 std::to_string(maxBytes) + "); the save is unchanged");
  std::ifstream in(file, std::ios::binary);
  // Must come before the buffer is made, since `size` means nothing when `ec` is set.
  if (ec || !in) throw ToolError(kFailed, "cannot read " + file);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // If the file shrank after it was measured, this drops the unread tail of zero bytes.
  text.resize(static_cast<size_t>(in.gcount()));
  // Opened only once the file has been read, so a missing or oversized file leaves the save folder
  // untouched. Open is used instead of RequireSave because there may be no save yet to replace.
  Korvelsoft::SaveGameManager& manager = session.Open();
  std::string why;
  if (!manager.ImportSaveData(Trim(text), &why))
    throw ToolError(kFailed, file + " is not a save this game can read with the configured keys (" +
                                 why + "); the save is unchanged");
  session.Flush();
}

void Clear(Session& session) {
  // Having nothing to clear is success, and no store is created for it.
  if (!session.StoreExists()) return;
  session.Open().ClearSave();
  session.Flush();
}

}  // namespace

int RunSaveTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Inspect, export, import or clear the Pitfray save.", "pitfray-save"};
  std::string saveDir, contentDir, importFile;
  app.add_option("--save-dir", saveDir, "Folder of the save (default: the game's data folder)")
      ->type_name("DIR");
  app.add_option("--content", contentDir, "Content folder holding settings/core.json")->type_name("DIR");
  // Exactly one subcommand is required, so one branch of the chain below runs.
  app.require_subcommand(1);
  auto* inspect = app.add_subcommand("inspect", "Print the stored save as one JSON object");
  auto* exportCommand = app.add_subcommand("export", "Print the whole save as one text, changing nothing");
  auto* import = app.add_subcommand("import", "Replace the save with an exported text");
  import->add_option("FILE", importFile, "File holding the exported text")->required()->type_name("FILE");
  auto* clear = app.add_subcommand("clear", "Delete the save");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler comes first; otherwise --help would end
    // as a usage error.
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "pitfray-save: " << OneLine(e.what()) << " (see --help)\n";
    return kUsage;
  }

  try {
    const std::string content = ResolveContentDir(contentDir, argc > 0 ? argv[0] : nullptr);
    const std::string settingsFile = (fs::path(content) / "settings" / "core.json").string();
    Korvelsoft::CoreSettings settings;
    try {
      settings = Korvelsoft::LoadCoreSettings(settingsFile);
    } catch (const Korvelsoft::CoreSettingsError& e) {
      // Rethrown as ToolError to give status 2; the general handler below would make it 1.
      throw ToolError(kUsage, e.what());
    }
    // Declared inside the try block, so when a command throws, the session is torn down before the
    // error is printed.
    Session session(saveDir.empty() ? Engine::Application::persistentDataPath() : saveDir, settings);
    if (*inspect)
      Inspect(session, out);
    else if (*exportCommand)
      Export(session, out);
    else if (*import)
      Import(session, importFile, settings.secure.maxSaveBytes);
    else if (*clear)
      Clear(session);
    return 0;
  } catch (const ToolError& e) {
    err << "pitfray-save: " << OneLine(e.what()) << "\n";
    return e.status;
  } catch (const std::exception& e) {
    err << "pitfray-save: " << OneLine(e.what()) << "\n";
    return kFailed;
  }
}

}  // namespace Pitfray
