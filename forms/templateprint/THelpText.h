// The help text of an element (a print template's, kind 7): found, loaded,
// shown as HTML and saved through the engine's TEKST commands.
#pragma once
#include "core/TEngineQuery.h"
#include <wx/string.h>

namespace szk
{
class THelpText
{
public:
    static constexpr int kTemplateHelp = 7;

    long element = 0;
    int kind = kTemplateHelp;
    long textId = 0;
    TEngineQuery query;
    wxString command;

    // Finds the text of the element and kind and loads it; an element
    // without one is no error (the text id stays 0).
    bool LoadByElement();
    bool LoadById();
    // The stored rich-text form of the last load; empty without a text.
    wxString GetText() const;
    wxString GetHtml() const;
    // The write of the content (TEKST_NOWY without a text id, else TEKST_EDYTUJ
    // with the change counter of the last load).
    wxString BuildSaveCommand(const wxString& content);
    bool Save(const wxString& content);
};
} // namespace szk
