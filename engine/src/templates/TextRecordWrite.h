// Text records (SZK_TEKST) attached to an element: the help texts of print
// templates and, later, other kinds. The TEKST ZAPIS handler and a template
// save, which nests the help text's TEKST ZAPIS, share the writing.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>

namespace szk::engine
{

// Kinds of text record (SZK_TEKST.TYP).
inline constexpr std::int64_t kTextTemplateHelp = 7; // ID_ELEMENT is an ID_WZORZEC
// An organisation sheet's definition: ID_ELEMENT a group, ID_OKRES a school period.
inline constexpr std::int64_t kTextOrganisationSheet = 3;
// A data grouping of a quantity-report definition: ID_ELEMENT the
// definition (a DEF_RAP_IL parameter), NAZWA (sent as OPIS) its name, TEKST
// its DEFINICJA; any number per definition.
inline constexpr std::int64_t kTextQuantityGrouping = 6;

inline constexpr std::int64_t kTextActive = 1;
inline constexpr std::int64_t kTextDeleted = 2;

// Runs the children of one TEKST TYP_AKCJI="ZAPIS" element inside the
// running transaction: TEKST_NOWY TYP ID_ELEMENT, TEKST_EDYTUJ ID_TEKST TYP
// (an edit keeps the record's kind and element; a new one of kind 3 also
// takes ID_OKRES and replaces only the text of that period), each with the child TEKST
// and optionally TEKST_HTML, NAZWA, SEKCJA, TYP_INT; TEKST_USUN ID_TEKST.
// element, when not 0, is the element every text belongs to (a template
// saved in the same write has its id only then): a new text takes it and an
// edited or deleted one must already belong to it. Checks no rights: the
// caller checks those of the element (RequireTextRight). Throws EngineError
// on the first refusal. Returns the id of the last text written, 0 when
// none; a new text's id is also remembered as ID_TEKST.
std::int64_t WriteTextRecord(Context& ctx, const Request& zapis, std::int64_t element = 0);

// Marks every text of the kind attached to the element deleted.
void DeleteElementTexts(Context& ctx, std::int64_t kind, std::int64_t element);

// Throws unless the operator may change texts of the kind on the element:
// a template's help text needs the template list's right under rights
// control and no printout lock on the template; kinds without a road of
// their own are refused.
void RequireTextRight(Context& ctx, std::int64_t kind, std::int64_t element);

} // namespace szk::engine
