// The standard C structures dictionary: lconv, tm, div_t and ldiv_t of the C run time,
// registered the way a generated C dictionary registers its structures, so that scripts
// read what localeconv, localtime, div and ldiv return with the run time's own layout.
// Started by "#pragma setstdstruct". Sizes and offsets come from the compiler.
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

#include "api/dictstdstruct.h"
#include "api/dictsetup.h"
#include "frontend/value.h"

namespace {

// Each record carries a tag name, a kind letter and a tag number, which stays -1 until
// G__get_linked_tagnum looks the name up.
G__linked_taginfo G__G__stdstrctLN_lconv = {"lconv", 's', -1};
G__linked_taginfo G__G__stdstrctLN_tm = {"tm", 's', -1};
// The C library offers this structure by its typedef name, so the tag gets a "$" prefix and the
// plain name is bound to it as a typedef during setup.
G__linked_taginfo G__G__stdstrctLN_div_t = {"$div_t", 's', -1};
G__linked_taginfo G__G__stdstrctLN_ldiv_t = {"$ldiv_t", 's', -1};

// One public member at its offset in the compiled structure.
void member(size_t offset, int letter, const char* text) {
  // The offset travels in the pointer argument, so this value is relative to an object and must
  // not be dereferenced.
  G__memvar_setup(reinterpret_cast<void*>(offset), letter, 0, 0, -1, -1, -1, 1, text, 0, nullptr);
}

// Offset and script name come from the same token, so they cannot drift apart: (std::tm, tm_min,
// 'i') becomes member(offsetof(std::tm, tm_min), 'i', "tm_min="). The letter is not checked
// against the real type and must be matched by hand.
#define G__STDSTRUCT_MEMBER(type, name, letter) member(offsetof(type, name), letter, #name "=")

// Passed to G__tagtable_setup as a callback. Members registered between the setup and reset calls
// belong to the tag selected first. 'C' marks a char* member, 'c' a plain char holding a small
// number.
void G__setup_memvarlconv() {
  G__tag_memvar_setup(G__get_linked_tagnum(&G__G__stdstrctLN_lconv));
  G__STDSTRUCT_MEMBER(std::lconv, currency_symbol, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, decimal_point, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, frac_digits, 'c');
  G__STDSTRUCT_MEMBER(std::lconv, grouping, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, int_curr_symbol, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, mon_decimal_point, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, mon_grouping, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, n_cs_precedes, 'c');
  G__STDSTRUCT_MEMBER(std::lconv, n_sep_by_space, 'c');
  G__STDSTRUCT_MEMBER(std::lconv, n_sign_posn, 'c');
  G__STDSTRUCT_MEMBER(std::lconv, negative_sign, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, p_cs_precedes, 'c');
  G__STDSTRUCT_MEMBER(std::lconv, p_sep_by_space, 'c');
  G__STDSTRUCT_MEMBER(std::lconv, p_sign_posn, 'c');
  G__STDSTRUCT_MEMBER(std::lconv, positive_sign, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, thousands_sep, 'C');
  // Two more members of the standard structure.
  G__STDSTRUCT_MEMBER(std::lconv, mon_thousands_sep, 'C');
  G__STDSTRUCT_MEMBER(std::lconv, int_frac_digits, 'c');
  G__tag_memvar_reset();
}

void G__setup_memvartm() {
  G__tag_memvar_setup(G__get_linked_tagnum(&G__G__stdstrctLN_tm));
  // Scripts see the raw C values: tm_mon counts from 0 and tm_year from 1900, so 2024 reads as
  // 124.
  G__STDSTRUCT_MEMBER(std::tm, tm_sec, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_min, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_hour, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_mday, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_mon, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_year, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_wday, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_yday, 'i');
  G__STDSTRUCT_MEMBER(std::tm, tm_isdst, 'i');
  G__tag_memvar_reset();
}

void G__setup_memvardiv_t() {
  G__tag_memvar_setup(G__get_linked_tagnum(&G__G__stdstrctLN_div_t));
  G__STDSTRUCT_MEMBER(std::div_t, quot, 'i');
  G__STDSTRUCT_MEMBER(std::div_t, rem, 'i');
  G__tag_memvar_reset();
}

void G__setup_memvarldiv_t() {
  G__tag_memvar_setup(G__get_linked_tagnum(&G__G__stdstrctLN_ldiv_t));
  // The letter is 'l' because these members are long; where long has 8 bytes, 'i' would describe
  // only half of each.
  G__STDSTRUCT_MEMBER(std::ldiv_t, quot, 'l');
  G__STDSTRUCT_MEMBER(std::ldiv_t, rem, 'l');
  G__tag_memvar_reset();
}

#undef G__STDSTRUCT_MEMBER

}  // namespace

extern "C" int G__c_dllrevG__stdstrct() { return G__SETUP_REVISION; }

extern "C" void G__c_setupG__stdstrct() {
  // A named local, so the saved state is restored only on return, after the pending setups have
  // run.
  const G__setupstateguard keep;
  G__check_setup_version(G__SETUP_REVISION, "G__c_setupG__stdstrct()");
  G__add_compiledheader("stdstr.h");
  // Drops tag numbers left from an earlier run; this must precede the first lookup below.
  for (G__linked_taginfo* record : {&G__G__stdstrctLN_lconv, &G__G__stdstrctLN_tm, &G__G__stdstrctLN_div_t,
                                    &G__G__stdstrctLN_ldiv_t})
    record->tagnum = -1;

  // The size covers the whole structure, including platform members not registered here. The
  // member routine is only handed over, and the final null means there are no member functions.
  G__tagtable_setup(G__get_linked_tagnum(&G__G__stdstrctLN_lconv), sizeof(std::lconv), -2, 0, nullptr,
                    G__setup_memvarlconv, nullptr);
  G__tagtable_setup(G__get_linked_tagnum(&G__G__stdstrctLN_tm), sizeof(std::tm), -2, 0, nullptr, G__setup_memvartm,
                    nullptr);
  G__tagtable_setup(G__get_linked_tagnum(&G__G__stdstrctLN_div_t), sizeof(std::div_t), -2, 0, nullptr,
                    G__setup_memvardiv_t, nullptr);
  G__tagtable_setup(G__get_linked_tagnum(&G__G__stdstrctLN_ldiv_t), sizeof(std::ldiv_t), -2, 0, nullptr,
                    G__setup_memvarldiv_t, nullptr);

  // The typedefs need the tag numbers, so they follow the tag table entries.
  G__search_typename2("div_t", 'u', G__get_linked_tagnum(&G__G__stdstrctLN_div_t), 0, -1);
  G__setnewtype(-2, nullptr, 0);
  G__search_typename2("ldiv_t", 'u', G__get_linked_tagnum(&G__G__stdstrctLN_ldiv_t), 0, -1);
  G__setnewtype(-2, nullptr, 0);

  G__resetplocal();
  // Unlike the members, this global has its value in the text after "=", and G__PVOID takes the
  // place of an offset.
  G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'p', 0, 0, -1, -1, -1, 1, "G__STDSTRUCT=0", 1, nullptr);
  G__resetglobalenv();

  // Nothing is registered between these two calls, since this dictionary has no global functions.
  G__lastifuncposition();
  G__resetifuncposition();
  // The members are registered now, before any script code looks for them.
  G__runpendingsetups();
}
