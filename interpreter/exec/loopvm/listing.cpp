// The listing of compiled code, one line per instruction.
#include "exec/loopvm/internal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/console.h"
#include "frontend/loader.h"

namespace loopvm {

// Prints compiled loops and functions as readable text, one instruction to a line. G__listbytecode
// collects the compiled code, sorts it by file and first line, and prints a heading before handing
// each Code to listCode. That function looks up the instruction's name in the table below by
// opcode, then formats the operands a and b in the way that opcode uses them. Addresses go through
// boundName to become variable names, and file indices go through fileName. The code being listed
// is read through const pointers and references and is not changed.
const char* const opNames[] = {
    "PUSHK", "PUSHD", "LD_C", "LD_B", "LD_G", "LD_S", "LD_R", "LD_I", "LD_H", "LD_L", "LD_D",
    "LDX_C", "LDX_B", "LDX_G", "LDX_S", "LDX_R", "LDX_I", "LDX_H", "LDX_L", "LDX_D",
    "ST_C", "ST_G", "ST_S", "ST_I", "ST_L", "ST_D", "STX_C", "STX_G", "STX_S", "STX_I", "STX_L", "STX_D",
    "IDX", "IDXADD", "DUP", "POP", "ADD", "SUB", "MUL", "AND", "OR", "XOR", "NEG", "BNOT", "LNOT",
    "WRAPI", "WRAPH", "DIVS", "MODS", "DIVU", "MODU", "SHL", "SHR",
    "LT", "LE", "GT", "GE", "EQ", "NE", "ULT", "ULE", "UGT", "UGE",
    "DADD", "DSUB", "DMUL", "DDIV", "DNEG", "DLNOT", "DNZ", "DLT", "DLE", "DGT", "DGE", "DEQ", "DNE",
    "I2D", "U2D", "D2L", "JMP", "JZ", "JNZ", "UNIT", "EVAL", "TEST", "RETURNSTMT", "LOOPHEAD", "END",
    "LDF", "STF_C", "STF_B", "STF_G", "STF_S", "STF_R", "STF_I", "STF_H", "STF_L", "STF_D", "CVT",
    "CALL", "RET", "LIBCALL", "INC_I", "INCF_I",
    "LDFX_C", "LDFX_B", "LDFX_G", "LDFX_S", "LDFX_R", "LDFX_I", "LDFX_H", "LDFX_L", "LDFX_D",
    "STFX_C", "STFX_G", "STFX_S", "STFX_I", "STFX_L", "STFX_D", "FZERO", "MARK", "GOTOOUT", "SWITCH", "POLL",
    "PADDR", "PCHK", "LDA_C", "LDA_B", "LDA_G", "LDA_S", "LDA_R", "LDA_I", "LDA_H", "LDA_L", "LDA_D",
    "STA_C", "STA_G", "STA_S", "STA_I", "STA_L", "STA_D", "PDIFF", "PIDX", "PIDXLD_I", "LDFK",
    "JNLT", "JNLE", "JNGT", "JNGE", "JNEQ", "JNNE", "LDF2", "ADDK_I", "MOVE", "LDFA", "PMOVE", "UNTAG", "LIFE", "BOX",
    "LD_F", "LDX_F", "LDFX_F", "LDA_F", "ST_F", "STX_F", "STFX_F", "STA_F", "FRND", "STBF", "VAARG", "VAFMT", "VBOX", "IDXV",
    "IDXADDV"};
// The names are indexed by opcode, so their order must match the enumeration. This check compares
// the count alone: two swapped names would still compile and mislabel the listing. It also counts
// on IDXADDV being the last opcode, so one added after it must replace it here.
static_assert(sizeof opNames / sizeof opNames[0] == IDXADDV + 1, "one name per instruction");

// The name a variable of the code was bound to at an address, for the listing.
std::string boundName(const Code& code, long address) {
  // An exact match wins, and the first binding in the list is taken if several share the address.
  for (const Binding& b : code.bindings)
    if (b.address == address) return b.name;
  // A member of a structure: the structure's name and the member's offset.
  const Binding* below = nullptr;
  // Without an exact match, the search keeps the 'u' binding with the highest address below the
  // one wanted. With such bindings at 1000 and 1040, address 1048 yields the second one's name
  // followed by "+8".
  for (const Binding& b : code.bindings)
    if (b.letter == 'u' && b.address < address && (!below || b.address > below->address)) below = &b;
  if (below) return below->name + "+" + std::to_string(address - below->address);
  return std::string();
}

// Gives an empty string for an index outside the file table or an entry with no name, so callers
// can print the result without testing it.
std::string fileName(int fileindex) {
  if (fileindex < 0 || fileindex >= G__MAXFILE || !G__srcfile[fileindex].name) return std::string();
  return G__stripfilename(G__srcfile[fileindex].name->c_str());
}

void listCode(FILE* out, const Code& code) {
  for (size_t k = 0; k < code.insns.size(); ++k) {
    const Insn& in = code.insns[k];
    std::string line;
    char buf[256];
    // The instruction's position is printed in hexadecimal, as jump and switch targets are, so a
    // target can be searched for directly: instruction 26 appears as 1a in both places.
    std::snprintf(buf, sizeof buf, "%3zx: %s", k, opNames[in.op]);
    line = buf;
    // The meaning of a and b depends on the opcode, so an opcode with operands worth showing needs
    // its own case; otherwise it falls to the default.
    switch (in.op) {
      case PUSHK: case WRAPI: case WRAPH: case I2D: case U2D: case FRND: case LDF:
      case STF_C: case STF_B: case STF_G: case STF_S: case STF_R: case STF_I: case STF_H: case STF_L: case STF_D:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case PUSHD: {
        double d;
        // The constant is held as the bit pattern of a double inside the integer operand. Copying
        // the bytes recovers it, where a cast would convert the number instead.
        std::memcpy(&d, &in.a, sizeof d);
        std::snprintf(buf, sizeof buf, " %g", d);
        line += buf;
        break;
      }
      case JMP: case JZ: case JNZ: case JNLT: case JNLE: case JNGT: case JNGE: case JNEQ: case JNNE:
        std::snprintf(buf, sizeof buf, " to %lx", in.a);
        line += buf;
        break;
      case INC_I:
        std::snprintf(buf, sizeof buf, " %s %+ld", boundName(code, in.a).c_str(), in.b);
        line += buf;
        break;
      case INCF_I:
        std::snprintf(buf, sizeof buf, " %ld %+ld", in.a, in.b);
        line += buf;
        break;
      case IDX: case IDXADD:
        // Operand a of these opcodes is not the plain bound, so idxBound extracts it before
        // printing.
        std::snprintf(buf, sizeof buf, " bound=%ld size=%ld%s", idxBound(in.a), in.b,
                      reportsItself(code, in) ? " rapporte" : "");
        line += buf;
        break;
      case IDXV: case IDXADDV:
        std::snprintf(buf, sizeof buf, " bound=[%ld] size=[%ld]", in.a, in.b);
        line += buf;
        break;
      case SHL: case SHR: case CVT:
        std::snprintf(buf, sizeof buf, " '%c'", static_cast<char>(in.a));
        line += buf;
        break;
      case UNIT: case EVAL: case TEST: case RETURNSTMT:
        // The operand is an index into code.units. The text is appended directly to the string, so
        // it is not cut to the size of buf.
        line += " " + code.units[static_cast<size_t>(in.a)].text;
        break;
      case CALL: {
        const Callee& c = code.callees[static_cast<size_t>(in.a)];
        // A call through a pointer has no fixed name to show, so table and index are read only in
        // the other branch.
        if (c.pointer) std::snprintf(buf, sizeof buf, " (pointeur) paran=%d", c.argc);
        else std::snprintf(buf, sizeof buf, " %s paran=%d", c.table->name[c.index], c.argc);
        line += buf;
        break;
      }
      case LIBCALL: {
        const LibCall& c = code.libcalls[static_cast<size_t>(in.a)];
        std::snprintf(buf, sizeof buf, " %s paran=%zu%s", c.name.c_str(), c.args.size(), c.valueused ? "" : " (valeur ignorée)");
        line += buf;
        break;
      }
      case RET:
        if (in.a) line += " valeur";
        break;
      case MARK:
        std::snprintf(buf, sizeof buf, " %ld-%ld", in.a, in.b);
        line += buf;
        break;
      case LDFX_C: case LDFX_B: case LDFX_G: case LDFX_S: case LDFX_R: case LDFX_I: case LDFX_H: case LDFX_L:
      case LDFX_D: case STFX_C: case STFX_G: case STFX_S: case STFX_I: case STFX_L: case STFX_D: case LDFX_F: case STFX_F:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case PADDR: case PCHK: case PIDX: case PIDXLD_I:
        // Operand b is a set of flags: bit 0 marks a write, and kReportsItself is tested
        // separately, so both words can appear.
        std::snprintf(buf, sizeof buf, " size=%ld%s%s", in.a, (in.b & 1) ? " écriture" : "",
                      (in.b & kReportsItself) ? " rapporte" : "");
        line += buf;
        break;
      case LDF2:
        std::snprintf(buf, sizeof buf, " %ld %ld", in.a, in.b);
        line += buf;
        break;
      case LDFK:
        std::snprintf(buf, sizeof buf, " %ld %+ld", in.a, in.b);
        line += buf;
        break;
      case ADDK_I:
        std::snprintf(buf, sizeof buf, " %+ld", in.a);
        line += buf;
        break;
      case PDIFF:
        std::snprintf(buf, sizeof buf, " /%ld", in.a);
        line += buf;
        break;
      case PMOVE:
        // A nonzero b selects the minus sign: a=8 with b=1 prints "-8", and with b=0 prints "+8".
        std::snprintf(buf, sizeof buf, " %s%ld", in.b ? "-" : "+", in.a);
        line += buf;
        break;
      case UNTAG: case LIFE: case BOX: case VBOX:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case STBF:
        // Operand b packs the bit-field's offset, width and kind together, and the helpers take
        // them apart.
        std::snprintf(buf, sizeof buf, " size=%ld bits=%ld:%ld%s", in.a, bitOffset(in.b), bitWidth(in.b),
                      bitKind(in.b) == kBitsSigned ? " signé" : bitKind(in.b) == kBitsBool ? " bool" : "");
        line += buf;
        break;
      case VAFMT:
        // The count shown is one more than b, so b=2 prints paran=3.
        std::snprintf(buf, sizeof buf, " %s paran=%ld", code.vaformats[static_cast<size_t>(in.a)].name.c_str(), in.b + 1);
        line += buf;
        break;
      case VAARG:
        std::snprintf(buf, sizeof buf, " %ld %c", in.a, vaWanted(in.b));
        line += buf;
        break;
      case MOVE:
        std::snprintf(buf, sizeof buf, " size=%ld", in.a);
        line += buf;
        break;
      case LDFA:
        std::snprintf(buf, sizeof buf, " %ld", in.a);
        line += buf;
        break;
      case FZERO:
        std::snprintf(buf, sizeof buf, " %ld count=%ld", in.a, in.b);
        line += buf;
        break;
      case GOTOOUT:
        line += " " + code.units[static_cast<size_t>(in.a)].text;
        break;
      case SWITCH: {
        const SwitchTable& t = code.switches[static_cast<size_t>(in.a)];
        for (const auto& c : t.cases) {
          // The case value is decimal but its target is hexadecimal: value 10 going to instruction
          // 26 prints "10:1a".
          std::snprintf(buf, sizeof buf, " %ld:%x", c.first, c.second);
          line += buf;
        }
        std::snprintf(buf, sizeof buf, " default:%x", t.defaultpc);
        line += buf;
        break;
      }
      default:
        // The range test relies on the opcodes from LD_C to STX_D being contiguous. The F variants
        // come later in the enumeration, so they are named one by one. Other opcodes arriving here
        // print their name alone.
        if ((in.op <= STX_D && in.op >= LD_C) || in.op == LD_F || in.op == LDX_F || in.op == ST_F || in.op == STX_F)
          line += " " + boundName(code, in.a);
        break;
    }
    // The line is passed as an argument, not as the format, because source text in it may contain
    // percent signs.
    G__fprintf(out, "%s\n", line.c_str());
  }
}

}  // namespace loopvm

using namespace loopvm;

void G__listbytecode(FILE* out) {
  std::vector<const Code*> loops = compiledLoops();
  // Orders by file index, then by first line. Entries equal in both may come out in either order,
  // since std::sort is not stable.
  std::sort(loops.begin(), loops.end(), [](const Code* x, const Code* y) {
    return x->fileindex != y->fileindex ? x->fileindex < y->fileindex : x->firstline < y->firstline;
  });
  std::vector<const Code*> functions = compiledFunctions();
  std::sort(functions.begin(), functions.end(), [](const Code* x, const Code* y) {
    return x->fileindex != y->fileindex ? x->fileindex < y->fileindex : x->firstline < y->firstline;
  });
  // The message appears only when both lists are empty; with one of them filled, the other simply
  // prints nothing.
  if (loops.empty() && functions.empty()) {
    G__fprintf(out, "Aucun code compilé\n");
    return;
  }
  for (const Code* l : loops) {
    G__fprintf(out, "Boucle Fichier:%s Ligne:%d\n", fileName(l->fileindex).c_str(), l->firstline);
    listCode(out, *l);
  }
  for (const Code* f : functions) {
    G__fprintf(out, "Fonction %s Fichier:%s Ligne:%d\n", f->table->name[f->index], fileName(f->fileindex).c_str(),
               f->firstline);
    listCode(out, *f);
  }
}
