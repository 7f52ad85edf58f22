/*
 * Manages macrostructures, groups of modules marked by their Structure text: first the group's id,
 * then the member's letter, with 'A' for the head, then the kind of structure. BuildMacroCode
 * walks the DownStream pointers from the head and writes a C-like skeleton, where "@" and a letter
 * stand for a member, into the head's Hint. The other functions hand out ids and letters, find a
 * group's exit, cut it loose, delete it or find its file. Failures that the caller must notice set
 * AbortFlag.
 */
#include "flowchart/macro.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "common/common_services.h"
#include "flowchart/box.h"
#include "flowchart/undo.h"
#include "platform/path_resolver.h"

// Set to 1 when ids run out or a chain loops. Nothing here sets it back to 0, so that is left to
// the caller.
uint8_t AbortFlag = 0;

namespace {

constexpr const char* kMacroIds = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string idText(char id) { return std::string(1, id); }

// Reports members whose chain runs in a circle: a corrupt file, never a hang.
void reportLoopingMembers(char id) {
  ShowMsg("La macrostructure \"" + idText(id) + "\" est incohérente :\r"
          "la chaîne de ses membres forme une boucle.",
          3);
  AbortFlag = 1;
}

// Appends "@" + letter + "£" for each member of id along the chain that starts at start and
// follows output 0 while the modules are members (sequences only when asked). False when
// the chain comes back on itself.
bool appendChain(std::string& text, TFigure* start, char id, bool sequencesOnly, int* count = nullptr) {
  // Remembers the modules passed, so a circular chain ends at its first repeat. The text then
  // already holds part of the chain, and the caller must discard it.
  std::set<const TFigure*> seen;
  for (TFigure* m = start; IsMemberOf(m, id) && (!sequencesOnly || m->Typ == ftSequence);
       m = m->DownStream[0]) {
    if (!seen.insert(m).second) return false;
    text += "@" + std::string(1, StructChar(*m, 2)) + "£";
    if (count) ++*count;
  }
  return true;
}

// Resumes after the inserted text, so a replacement that contains the searched text is not
// replaced again. The searched text must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

bool IsMacroMember(const TFigure& module) {
  // '0' marks a module outside any macrostructure. The unsigned comparison keeps characters above
  // 127 from counting as negative where char is signed.
  return static_cast<unsigned char>(StructChar(module, 1)) > '0';
}

bool IsMemberOf(const TFigure* module, char id) {
  return module && IsMacroMember(*module) && StructChar(*module, 1) == id;
}

TFigure* FindByStructPrefix(const TOBox& box, char id, char letter) {
  for (const auto& m : box.Pbx().Components())
    if (m->Structure.size() >= 2 && m->Structure[0] == id && m->Structure[1] == letter) return m.get();
  return nullptr;
}

TFigure* MacroHead(const TOBox& box, char id) { return FindByStructPrefix(box, id, 'A'); }

// Takes the first link, in component order, that leads from a member out of the group. An
// unconnected output met before it gives null, as does a group whose links all stay inside.
TFigure* MacroExitModule(const TFigure& module) {
  const char id = StructChar(module, 1);
  for (const auto& m : module.Box().Pbx().Components()) {
    if (!IsMemberOf(m.get(), id)) continue;
    for (int k = 0; k < m->OutputCount(); ++k) {
      TFigure* d = m->DownStream[static_cast<size_t>(k)];
      if (!d) return nullptr;
      if (!IsMemberOf(d, id)) return d;
    }
  }
  return nullptr;
}

char NewMacroId(const TOBox& box, bool fromFiles) {
  std::set<char> used;
  for (const auto& m : box.Pbx().Components()) {
    if (fromFiles) {
      const std::string name = storedFileName(m->File);
      // The id is the character just before a four-character extension: in "A.mac", of size 5, it
      // is at index 0.
      if (!name.empty() && m->File.size() >= 5) used.insert(m->File[m->File.size() - 5]);
    } else if (StructChar(*m, 2) == 'A') {
      used.insert(StructChar(*m, 1));
    }
  }
  for (const char* id = kMacroIds; *id; ++id)
    if (!used.count(*id)) return *id;
  ShowMsg("Trop de macros", 3);
  AbortFlag = 1;
  // A character has to be returned, but here it is already in use; AbortFlag tells the caller not
  // to rely on it.
  return '9';
}

char NextMacroMember(const TOBox& box, char id) {
  std::set<unsigned char> used;
  for (const auto& m : box.Pbx().Components())
    if (IsMemberOf(m.get(), id)) used.insert(static_cast<unsigned char>(StructChar(*m, 2)));
  // 'A' belongs to the head, so the search begins at 'B'. Gaps are filled again: with A, B and D
  // in use, the result is C.
  unsigned char letter = 'B';
  while (used.count(letter) && letter < 255) ++letter;
  return static_cast<char>(letter);
}

void SetMacroKind(TOBox& box, char id, char kind) {
  for (const auto& m : box.Pbx().Components()) {
    if (!IsMemberOf(m.get(), id)) continue;
    // Missing places are filled with '0' so that the third can be written: "C" with kind '2'
    // becomes "C02".
    if (m->Structure.size() < 3) m->Structure.resize(3, '0');
    m->Structure[2] = kind;
  }
}

bool HasExternalCode(const TOBox& box) {
  for (const auto& m : box.Pbx().Components())
    if (!storedFileName(m->File).empty()) return true;
  return false;
}

// "£" stands for a line break until the end. The kind in the head's third character selects the
// shape. Besides writing the Hint, this can change the document: it may correct the kind, or
// delete the head of an empty alternative.
std::string BuildMacroCode(TOBox& box, char id) {
  TFigure* head = MacroHead(box, id);
  if (!head) return {};
  std::string text = "Structure " + idText(id) + ":££";
  const char kind = StructChar(*head, 3);
  bool sound = true;
  if (kind == '1' || kind == '2') {
    int filled = 0;
    for (int k = 0; k < 2; ++k)
      if (IsMemberOf(head->DownStream[static_cast<size_t>(k)], id)) ++filled;
    if (filled == 0) {
      ShowMsg("L'alternative \"" + head->Title + "\" est vide.\rLa structure doit être supprimée.", 0);
      DeleteFigure(head, 1);
      return {};
    }
    // The kind follows the branches actually filled: '1' for one, '2' for both.
    SetMacroKind(box, id, filled == 1 ? '1' : '2');
    text += "if(@A)£";
    for (int k = 0; k < 2 && sound; ++k) {
      if (k == 1) text += "else£";
      text += "{£";
      sound = appendChain(text, head->DownStream[static_cast<size_t>(k)], id, false);
      text += "}£";
    }
    // Removes the else part when output 1 leads to no member, while the markers still have the
    // form written above.
    replaceAll(text, "else£{£}£", "");
  } else if (kind >= '3' && kind <= '5') {
    text += "switch(²A)£{£";
    std::set<const TFigure*> seen;
    char letter = 'A';
    // Each decision gives a case: output 0 holds its body and output 1 leads to the next decision.
    // The first output 1 that is not a member decision starts the default chain. Two chained
    // decisions give "éA" and "éB", then the default if it has members.
    for (TFigure* d = head; d && sound;) {
      if (!seen.insert(d).second) {
        sound = false;
        break;
      }
      text += "case é" + std::string(1, letter++) + "£{£";
      sound = appendChain(text, d->DownStream[0], id, false);
      text += "break;£}£";
      TFigure* next = d->DownStream[1];
      if (IsMemberOf(next, id) && next->Typ == ftDecision) {
        d = next;
        continue;
      }
      std::string deflt;
      int count = 0;
      sound = sound && appendChain(deflt, next, id, false, &count);
      if (count > 0) text += "default:£{£" + deflt + "}£";
      d = nullptr;
    }
    text += "}£";
  } else if (kind == '6' || kind == '7' || kind == 'D') {
    text += "while(@A)£{£";
    int count = 0;
    // Stopping at anything but a sequence is what ends a sound loop: its last module leads back to
    // the decision, which is not taken for a faulty circle.
    sound = appendChain(text, head->DownStream[kind == '7' ? 1 : 0], id, true, &count);
    text += "}£";
    if (sound && count == 0) {
      SetMacroKind(box, id, 'D');
      text = "Structure " + idText(id) + ":££while(@A);£";
    }
  } else if (kind == '8' || kind == '9') {
    text += "do£{£";
    // The body starts with the head itself, as the test comes after it.
    sound = appendChain(text, head, id, true);
    text += "}£while(@B);£";
  } else if (kind == 'A' || kind == 'B') {
    text += "for(@A@B;";
    TFigure* decision = head->DownStream[0];
    TFigure* current = decision ? decision->DownStream[0] : nullptr;
    std::string body;
    std::set<const TFigure*> seen;
    // A module goes into the body only if a sequence follows it, so the last one is left over as
    // the loop's step. With C, D and E leading back to the decision, C and D form the body and E
    // goes into the header as "@E°)". A single module is the step alone.
    while (current && current->DownStream[0] && current->DownStream[0]->Typ == ftSequence &&
           IsMemberOf(current, id)) {
      if (!seen.insert(current).second) {
        sound = false;
        break;
      }
      body += "@" + std::string(1, StructChar(*current, 2)) + "£";
      current = current->DownStream[0];
    }
    if (!current || current == decision) text += ")£{£";
    else text += "@" + std::string(1, StructChar(*current, 2)) + "°)£{£";
    text += body + "}";
  }
  // The partial text is dropped and the head keeps its former Hint.
  if (!sound) {
    reportLoopingMembers(id);
    return {};
  }
  // Empty blocks must go before the markers become line ends, since the pattern is written with
  // "£".
  replaceAll(text, "{£}£", "");
  replaceAll(text, "£", "\r\n");
  head->Hint = text;
  return text;
}

void TMacro::BuildCode(char id) {
  if (CurrentBox) BuildMacroCode(*CurrentBox, id);
}

void DeleteMacro(TOBox& box, char id) {
  PushUndo(box);
  // Each deletion may delete annotations too: look the next member up afresh every time.
  for (int guard = 0; guard <= TOBox::kMaxModules; ++guard) {
    // The bound on guard ends the loop even if a deletion should leave its member in place.
    TFigure* member = nullptr;
    for (const auto& m : box.Pbx().Components())
      if (IsMemberOf(m.get(), id)) {
        member = m.get();
        break;
      }
    if (!member) break;
    DeleteFigure(member, 2);
  }
}

// Cuts only the links that leave the group; those entering it from outside stay.
void DetachMacro(TOBox& box, char id) {
  for (const auto& m : box.Pbx().Components()) {
    if (!IsMemberOf(m.get(), id)) continue;
    for (int k = 0; k < 2; ++k)
      if (TFigure* d = m->DownStream[static_cast<size_t>(k)]; d && !IsMemberOf(d, id)) DeleteLink(m.get(), k);
  }
}

std::string FindMacroFile(const std::string& folder, char id) {
  std::error_code ec;
  std::vector<std::string> names;
  // With the error code, a folder that cannot be read gives an empty result instead of an
  // exception.
  for (std::filesystem::directory_iterator it(resolvePath(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = toStoredPath(it->path().filename().string());
    if (name.size() >= 6 && name[0] == id && LowerCaseAnsi(name.substr(name.size() - 4)) == ".mac")
      names.push_back(name);
  }
  if (names.empty()) return {};
  // Directory order is unspecified, so sorting makes the choice repeatable when several files
  // share the id.
  std::sort(names.begin(), names.end());
  // Drops the id, the character after it and the extension: "A_tri.mac" has 9 characters, so 3 are
  // taken from index 2, giving "tri".
  return names.front().substr(2, names.front().size() - 6);
}
