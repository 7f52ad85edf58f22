/*
 * Keeps the option record in step with the registry by copying its raw bytes, and decides at
 * start-up whether the stored values can be kept. VerifieConfig drives the rest: it reads with
 * LitConfig, then falls back on ConfigParDefaut and EcritConfig when nothing usable was stored. A
 * differing Version keeps the user's options, while a differing Format discards them. The
 * overloads at the end bind the same functions to the global Config and the user's registry.
 */
#include "common/config.h"

#include <cstring>

#include "common/common_services.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "platform/registry.h"

TConfig Config{};

std::string ConfigBytes(const TConfig& config) {
  return std::string(reinterpret_cast<const char*>(&config), sizeof(TConfig));
}

void ConfigFromBytes(TConfig& config, std::string_view bytes) {
  // Clearing first gives a short value a known tail: 100 stored bytes leave Version and Format at
  // 0, so VerifieConfig resets the record.
  std::memset(&config, 0, sizeof(TConfig));
  std::memcpy(&config, bytes.data(),
              bytes.size() < sizeof(TConfig) ? bytes.size() : sizeof(TConfig));
}

void ConfigParDefaut(TConfig& c, int screenWidth) {
  c.AutoVolet = 1;
  c.Son = 1;
  c.Bulles = 1;
  c.TraitGras = 0;
  c.Msg = 1;
  c.Dernier = 0;
  c.ForceSim = 0;
  c.AutoDebut = 1;
  c.DelimExt = 1;
  c.Transpar = 1;
  c.TextMode = 0;
  c.SepFonct = 0;
  c.MultiLineParam = 1;
  c.Expert = 1;
  c.Dedies = 1;
  c.Previsu = 1;
  for (auto& f : c.RecentFiles) f.assign("-");
  c.LastFile.assign("");
  c.Html.assign("");
  c.DedFile.assign("");
  c.Toolbars = 31;
  c.DebugZoom = 1;
  c.EntreEDI = 0;
  c.NoSuperp = 0;
  c.Bak = 1;
  c.TraitGrasDef = 0;
  c.Grille = 1;
  c.AutoLink = 1;
  c.DebugButtons = 1;
  c.Bulle = 1;
  c.MaintientAspect = 1;
  c.ComModules = 1;
  c.Marge = 1;
  c.Goto = 0;
  c.OptimBloc = 1;
  c.UseCourant = 0;
  c.ApresRoutag = 0;
  // A width of 1024 gives 341; zero or a negative width gives 0.
  c.PanelWidth = static_cast<uint16_t>(screenWidth > 0 ? screenWidth / 3 : 0);
  const uint32_t colours[8] = {0xFFFFFF, 0xFFFFFF, 0x008000, 0x808080,
                               0x0000FF, 0x0070E0, 0x800080, 0x000000};
  for (int i = 0; i < 8; ++i) c.Colours[i] = colours[i];
  // The names below are appended without a separator, so the root must already end with one.
  const std::string root = toStoredPath(dataRoot());
  c.Folders[1].assign(root + "Filieres\\");
  c.Folders[2].assign(root + "Composants\\");
  c.Folders[3].assign(root + "Boutons\\");
  c.Folders[4].assign(root + "ModulesDedies\\");
  c.Version = kConfigVersion;
  c.Format = kConfigFormat;
}

int LitConfig(TConfig& config, const Registry& registry) {
  switch (registry.valueType(kConfigKey, kConfigValue)) {
    case Registry::Type::None:
      return 2;
    case Registry::Type::Binary:
      break;
    default:  // a text or a number where the record belongs
      std::memset(&config, 0, sizeof(TConfig));
      return 1;
  }
  const auto bytes = registry.readBinary(kConfigKey, kConfigValue);
  if (!bytes || bytes->empty()) return 2;
  // This test must precede ConfigFromBytes, which would silently cut the excess: 6609 bytes are
  // refused, 6608 or fewer are accepted.
  if (bytes->size() > sizeof(TConfig)) {
    std::memset(&config, 0, sizeof(TConfig));
    return 1;
  }
  ConfigFromBytes(config, *bytes);
  return 0;
}

void EcritConfig(const TConfig& config, Registry& registry) {
  registry.writeBinary(kConfigKey, kConfigValue, ConfigBytes(config));
}

bool VerifieConfig(TConfig& config, Registry& registry, int screenWidth) {
  if (LitConfig(config, registry) == 2) {
    ConfigParDefaut(config, screenWidth);
    EcritConfig(config, registry);
    // If the write did not take, this read returns 2 and leaves the defaults in place.
    LitConfig(config, registry);
    return true;
  }
  // A record too long or of the wrong type reads as zero and is reset below like a record
  // of another layout, rather than stopping the start.
  if (config.Version != kConfigVersion) {
    // The digits are split one by one to keep the inner zero: 1306 gives 13, 0 and 6, shown as
    // "13.06".
    ShowNotice(2000,
               "Nouvelle version: " + std::to_string(kConfigVersion / 100) + "." +
                   std::to_string(kConfigVersion % 100 / 10) + std::to_string(kConfigVersion % 10),
               "Patienter");
    config.Version = kConfigVersion;
  }
  if (config.Format != kConfigFormat) {
    ShowNotice(1000, "Options par défaut", "Patienter");
    // ConfigParDefaut skips some fields, so without this clearing they would keep values from the
    // other layout.
    std::memset(&config, 0, sizeof(TConfig));
    ConfigParDefaut(config, screenWidth);
    EcritConfig(config, registry);
  }
  return false;
}

int LitConfig() { return LitConfig(Config, Registry::user()); }

void EcritConfig() {
  // EcritConfig takes a non-const reference, which cannot bind to the temporary that LitConfig
  // accepts.
  Registry registry = Registry::user();
  EcritConfig(Config, registry);
}

void ConfigParDefaut(int screenWidth) { ConfigParDefaut(Config, screenWidth); }

bool VerifieConfig(int screenWidth) {
  Registry registry = Registry::user();
  return VerifieConfig(Config, registry, screenWidth);
}
