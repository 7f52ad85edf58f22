#pragma once

// What the two builder commands share: their options, the KEY=VALUE choices, and the
// printing of the pages' texts, the entries and the previews asked for.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builders/builder.h"
#include "platform/ini_file.h"

struct BuilderRun {
  std::unique_ptr<IniFile> ini;
  bool standAlone = false, noComments = false, oneSeq = false;
  std::string item;  // --item N or all
};

// Reads the options and hands each KEY=VALUE to setChoice: 0, or the exit status with the
// refusal printed (2 with the known keys on a choice setChoice does not take, 1 when the
// toolchain named is not found).
int ReadBuilderRun(int argc, char** argv, const std::function<bool(const std::string&, const std::string&)>& setChoice,
                    const std::vector<std::string>& keys, BuilderRun& run);
// Binds builder for the run: kind, captions, toolchain and the two option boxes.
void InitBuilder(TBuilder& builder, int kind, const std::vector<std::string>& captions, const BuilderRun& run);
// Prints each page's text, each entry and the previews of run.item.
void PrintBuilderTexts(const TBuilder& builder, const std::vector<std::string>& captions, const BuilderRun& run);
