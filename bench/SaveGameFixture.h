#pragma once
// The save BM_SaveGame makes, shared with its raw baseline so both work on the same dictionary
// in the same kind of folder: three dirty sections (as the game has: its own, consent,
// analytics) whose texts total <KiB> KiB, a SaveGameManager keyed as the app keys it, over the
// SQLite preference store in a fresh folder under /tmp.
#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/ISaveDataHandler.h"
#include "framework/persistence/SaveGameManager.h"
#include "framework/persistence/SecureStorage.h"
#include "platform/codec/Bytes.h"
#include "platform/prefs/PlayerPrefs.h"

class SaveGameFixture {
 public:
  using Dictionary = Korvelsoft::SecureStorage::Dictionary;

  // The key and IV the save is enciphered with.
  static const Engine::Bytes& Key();
  static const Engine::Bytes& Iv();

  explicit SaveGameFixture(size_t kib);
  ~SaveGameFixture();  // removes the folder
  SaveGameFixture(const SaveGameFixture&) = delete;
  SaveGameFixture& operator=(const SaveGameFixture&) = delete;

  Korvelsoft::SaveGameManager& manager() { return *_manager; }
  const std::string& folder() const { return _folder; }
  // The dictionary a save stores (after the first save).
  const Dictionary& dictionary() const { return *_manager->secure.data; }

  // The dictionary's XML as the save pipeline writes it.
  static size_t PipelineXmlSize(const Dictionary& d);
  // The same document written by pugixml alone, into `out`.
  static void WriteRawXml(const Dictionary& d, std::string& out);

 private:
  class Section;

  std::string _folder;
  std::unique_ptr<Engine::PlayerPrefs::Scope> _scope;
  std::vector<std::unique_ptr<Section>> _sections;
  std::unique_ptr<Korvelsoft::SaveGameManager> _manager;
};
