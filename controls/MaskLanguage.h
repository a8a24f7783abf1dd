// The mask language of the masked edit control: one position per mask
// character, the character rules of each kind and the checking and
// normalisation of date and time parts.
#pragma once
#include <vector>
#include <wx/datetime.h>
#include <wx/object.h>
#include <wx/string.h>

namespace szk
{
// Kinds of a mask position; 4 to 11 are input positions.
enum MaskKind
{
    MaskDecimalSeparator = 0,   // "."
    MaskThousandsSeparator = 1, // ","
    MaskTimeSeparator = 2,      // ":"
    MaskDateSeparator = 3,      // "/"
    MaskDigit = 4,              // "#" and the date and time letters
    MaskAlnum = 5,              // "A"
    MaskAlnumUpper = 6,         // "B"
    MaskDigitOrPoint = 7,       // "D"
    MaskLetter = 8,             // "?"
    MaskLetterUpper = 9,        // ">"
    MaskLetterLower = 10,       // "<"
    MaskAnyChar = 11,           // "&"
    MaskEscaped = 12,           // "\" and a character
    MaskLiteral = 13            // any other character
};

// Date or time part of a digit position.
enum MaskPart
{
    MaskPartNone = 0,
    MaskPartDay = 1,
    MaskPartMonth = 2,
    MaskPartYear = 3,
    MaskPartHour = 4,
    MaskPartMinute = 5,
    MaskPartSecond = 6
};

// One position of a mask.
class wxMaskData : public wxObject
{
public:
    wxMaskData() = default;
    wxMaskData(int kind, int part, wxUniChar character) : kind(kind), part(part), character(character) {}

    bool IsInput() const { return kind >= MaskDigit && kind <= MaskAnyChar; }

    int kind = MaskLiteral;
    int part = MaskPartNone;
    wxUniChar character = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(wxMaskData);
};

using MaskPositions = std::vector<wxMaskData>;

// Characters shown by the separator positions and in empty input positions.
struct MaskCharacters
{
    wxUniChar blank = '_';
    wxUniChar decimal = '.';
    wxUniChar thousands = ',';
    wxUniChar time = ':';
    wxUniChar date = '/';
};

// Positions of a mask text (input positions hold the blank character).
MaskPositions BuildMaskPositions(const wxString& mask, const MaskCharacters& chars = MaskCharacters());
// The mask text rebuilt from the positions.
wxString MaskPositionsToMask(const MaskPositions& positions);

// Characters the client can send (windows-1250, codes 32 to 255 without 127)
// that the locale counts as printable.
bool IsMaskPrintable(wxUniChar c);
// Whether the position accepts the character (the blank is always accepted).
bool IsMaskCharAllowed(const wxMaskData& position, wxUniChar c, wxUniChar blank);
// The character as the position stores it (upper or lower case).
wxUniChar ApplyMaskCase(const wxMaskData& position, wxUniChar c);

// Checks the date and time parts, completes the year, writes the normalised
// digits back into the positions and gives the date-time found (invalid when
// none). today stands for the current date. True when valid.
bool ValidateMaskPositions(MaskPositions& positions, int minLength, wxUniChar blank, const wxDateTime& today,
                           wxDateTime& value);
// Writes the parts of a date-time into the runs of digit positions.
void WriteDateTimeToPositions(MaskPositions& positions, const wxDateTime& value);
} // namespace szk
