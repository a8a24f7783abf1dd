/*
 * Hands the client one constant table of function pointers, through which it creates a
 * TRichEditPanel as a plain window and moves text in and out of it.
 */
#include "richtext/RichTextModule.h"
#include "richtext/RichTextXmlToHtml.h"
#include "richtext/TRichEditPanel.h"

namespace szk
{
namespace
{
TRichEditPanel* RichTextModuleEditor(wxWindow* editor)
{
    // The cast is unchecked, so the window must be one that createEditor returned.
    return static_cast<TRichEditPanel*>(editor);
}

// The initialisers are positional: their order must match the fields of RichTextModule.
const RichTextModule RichTextModuleEntries = {
    [](wxWindow* parent) -> wxWindow* { return new TRichEditPanel(parent); },
    [](wxWindow* editor, const wxString& text) { RichTextModuleEditor(editor)->SetContentXml(text); },
    [](wxWindow* editor) { return RichTextModuleEditor(editor)->GetContentXml(); },
    [](wxWindow* editor, const wxString& text) { RichTextModuleEditor(editor)->SetPlainText(text); },
    [](wxWindow* editor) { return RichTextModuleEditor(editor)->GetPlainText(); },
    [](wxWindow* editor) { return RichTextModuleEditor(editor)->GetContentHtml(); },
    [](const wxString& xml) { return RichTextXmlToHtml(xml); },
};
} // namespace
} // namespace szk

const szk::RichTextModule* SzkRichTextModule()
{
    return &szk::RichTextModuleEntries;
}
