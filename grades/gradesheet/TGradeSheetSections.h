// The section table of a grade sheet (22 entries in a fixed order) and its
// reading from a grade-sheet template's field definitions.
#pragma once
#include "grades/gradesheet/TGradeSheetSection.h"
#include <array>
#include <memory>
#include <wx/xml/xml.h>

namespace szk
{
class TGradeSheetSections
{
public:
    TGradeSheetSections();
    TGradeSheetSections(const TGradeSheetSections&) = delete;
    TGradeSheetSections& operator=(const TGradeSheetSections&) = delete;

    // Names, labels and default pages; no field element, no extra fields,
    // page count 0.
    void Init();
    // The index of the section of an element name (the part before the
    // first "#"), or -1.
    int Find(const wxString& name) const;
    // The label of the section of an element name, or "".
    wxString Label(const wxString& name) const;

    TGradeSheetSection& operator[](int index) { return entries.at(size_t(index)); }
    const TGradeSheetSection& operator[](int index) const { return entries.at(size_t(index)); }
    bool Defines(int index) const { return entries.at(size_t(index)).fields != nullptr; }

    // Reads the field definitions (already past the script): every child of
    // DATA whose NAZWA names a section becomes its field element; its
    // STRONA (and, when readPageCount, ILOSC_STRON) replace the defaults
    // when not empty and not 0. False with the reason in error when the text
    // is empty, not XML or holds no element.
    bool Read(const wxString& definitions, bool readPageCount, wxString& error);

    // The combo item text of an offered section.
    wxString ChoiceText(int index) const;

private:
    std::array<TGradeSheetSection, kGradeSheetSectionCount> entries;
    // The parsed definitions the entries point into.
    std::unique_ptr<wxXmlNode> definitions;
};
} // namespace szk
