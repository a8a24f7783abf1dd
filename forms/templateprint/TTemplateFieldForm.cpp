/*
 * Turns an XML field definition into input controls inside a host's grid and reads them back as
 * command text. The host sets the parent window and the grid first, then loads a definition, which
 * is kept as an own copy and built at once. No list of controls is held: each input control
 * carries its entry's NAZWA as window name, and validation, reading and amount loading walk the
 * definition again and find the control by that name. The parent window must therefore still exist
 * when values are read.
 */
#include "forms/templateprint/TTemplateFieldForm.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxString kText = "TEKST";
const wxString kChoice = "WYBOR";
const wxString kAmount = "KWOTA";
const wxString kSpacer = "ODSTEP";

wxString Property(const wxXmlNode* entry, const wxString& name)
{
    return FindXmlNodeText(entry, name, true);
}

// Lenient reading of a size or count: blanks around the number are dropped, and empty or partly
// numeric text such as 12px gives 0, which Build takes as not given.
long Number(wxString text)
{
    long value = 0;
    return text.Trim().Trim(false).ToLong(&value) ? value : 0;
}

// The entries: the container's first POLE child and every element after it.
std::vector<const wxXmlNode*> Entries(const wxXmlNode* root)
{
    std::vector<const wxXmlNode*> out;
    const wxXmlNode* container = root ? root->GetChildren() : nullptr;
    while (container && container->GetType() != wxXML_ELEMENT_NODE)
        container = container->GetNext();
    if (!container)
        return out;
    bool started = false;
    for (const wxXmlNode* n = container->GetChildren(); n; n = n->GetNext())
    {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Elements ahead of the first POLE are left out; after it every element counts as an
        // entry, whatever its name.
        started = started || n->GetName() == "POLE";
        if (started)
            out.push_back(n);
    }
    return out;
}

// An amount typed with a comma or a point as "12.50"; other texts as typed.
wxString AmountText(const wxString& typed)
{
    wxString text = typed;
    text.Trim().Trim(false);
    if (text.empty())
        return text;
    text.Replace(",", ".");
    // With 12,5 the whole part is 12 and the fraction 5, padded below to 12.50; -3 has no fraction
    // and becomes -3.00.
    wxString whole = text.BeforeFirst('.'), fraction = text.Contains(".") ? text.AfterFirst('.') : wxString();
    const bool negative = whole.StartsWith("-");
    if (negative)
        whole.Remove(0, 1);
    // A grouped amount such as 1 200,00 fails the digit test, and 1.234 has too many decimals;
    // both go back untouched.
    if (whole.empty() || !whole.IsNumber() || fraction.size() > 2 ||
        (!fraction.empty() && !fraction.IsNumber()))
        return typed;
    while (fraction.size() < 2)
        fraction += "0";
    return (negative ? "-" : "") + whole + "." + fraction;
}
} // namespace SZK_LOCAL
} // namespace

TTemplateFieldForm::TTemplateFieldForm() = default;
TTemplateFieldForm::~TTemplateFieldForm() = default;

void TTemplateFieldForm::LoadTemplate(const wxString& name, const wxString& version)
{
    templateName = name;
    templateVersion = version;
    TEngineQuery query;
    // On failure only the name and version have changed; the definition and the grid stay as they
    // were.
    if (!query.Execute(FormatCommand(
            "<UMOWA TYP_AKCJI=\"WZORZEC_POL\"><WZORZEC NAZWA=\"%s\" WERSJA=\"%s\"/></UMOWA>", name, version)))
        return;
    SetFields(query.GetAnswer());
}

bool TTemplateFieldForm::LoadFields(const wxString& text)
{
    // Parsing goes into a fresh tree, so malformed text leaves the earlier definition in place.
    auto root = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "DATA");
    if (!ParseXmlString(text, *root))
        return false;
    definition = std::move(root);
    Build();
    return true;
}

bool TTemplateFieldForm::SetFields(const wxXmlNode* element)
{
    if (!element)
        return true;
    // The copy takes the whole subtree, so the caller may free its node, as LoadTemplate does with
    // its local query's answer.
    definition = std::make_unique<wxXmlNode>(*element);
    Build();
    return true;
}

wxString TTemplateFieldForm::EvaluateFormula(const wxString& text) const
{
    TEngineQuery query;
    // Only the first colon ends the prefix, so #:A:B gives the formula A:B with its later colon
    // kept.
    const wxString formula = text.AfterFirst(':');
    if (!query.Execute("<SKRYPT><TRESC><![CDATA[" + EscapeCdataEnd(formula) + "]]></TRESC></SKRYPT>"))
        return wxString();
    return query.GetText();
}

// Adds up to two cells for an entry, its caption and its control, in document order. Without a
// parent, grid or definition nothing happens, so a definition loaded before the setters ran stays
// without controls.
void TTemplateFieldForm::Build()
{
    if (!parent || !grid || !definition)
        return;
    const std::vector<const wxXmlNode*> entries = SZK_LOCAL::Entries(definition.get());
    // A missing, zero or unreadable row count falls back to one row per entry: three captioned
    // entries fill three rows of two cells. The column count stays as the host set it when the
    // definition gives none.
    const wxString rowsText = FindXmlNodeText(definition.get(), "ILOSC_WIERSZY");
    long rows = rowsText.empty() ? 0 : SZK_LOCAL::Number(rowsText);
    if (rows == 0)
        rows = long(entries.size());
    const long columns = SZK_LOCAL::Number(FindXmlNodeText(definition.get(), "ILOSC_KOLUMN"));
    grid->SetRows(int(rows));
    if (columns != 0)
        grid->SetCols(int(columns));
    for (const wxXmlNode* entry : entries)
    {
        const wxString name = SZK_LOCAL::Property(entry, "NAZWA");
        const wxString caption = SZK_LOCAL::Property(entry, "OPIS");
        wxString kind = SZK_LOCAL::Property(entry, "TYP");
        if (kind.empty())
            kind = SZK_LOCAL::kText;
        const wxString mask = SZK_LOCAL::Property(entry, "MASKA");
        const wxString initial = SZK_LOCAL::Property(entry, "DOMYSLNIE");
        const long width = SZK_LOCAL::Number(SZK_LOCAL::Property(entry, "SZEROKOSC"));
        const long height = SZK_LOCAL::Number(SZK_LOCAL::Property(entry, "WYSOKOSC"));
        const long length = SZK_LOCAL::Number(SZK_LOCAL::Property(entry, "IL_ZNAKOW"));
        const wxSize size(width == 0 ? -1 : int(width), height == 0 ? -1 : int(height));
        // Without a caption no cell is added for it, so the control moves into the caption's place
        // in the grid.
        if (!caption.empty())
            grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_RIGHT | wxALL, 5);
        // The mask picks the control: a text entry with a mask gets the masked one. Only there are
        // the DATA_BIEZACA and #: defaults worked out; here the default is shown as it stands.
        if (kind == SZK_LOCAL::kText && mask.empty())
        {
            auto* text = new wxXmlTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           0, wxDefaultValidator, name);
            text->SetMinSize(size);
            if (length != 0)
                text->SetMaxLength(length);
            if (!initial.empty())
                text->SetValue(initial);
            grid->Add(text);
        }
        else if (kind == SZK_LOCAL::kText)
        {
            // The mask DATA stands for the session's date format, not for literal characters.
            auto* masked =
                new wxXmlMaskedTextCtrl(parent, wxID_ANY, mask == "DATA" ? SessionDateFormat : mask);
            masked->SetName(name);
            masked->SetMinSize(size);
            if (length != 0)
                masked->SetMaxLength(length);
            if (initial == "DATA_BIEZACA")
                masked->SetValue(wxDateTime::Today().Format("%Y-%m-%d"));
            else if (initial.StartsWith("#:"))
            {
                masked->SetValue(initial);
                masked->SetValue(EvaluateFormula(initial));
            }
            else if (!initial.empty())
                masked->SetValue(initial);
            grid->Add(masked);
        }
        else if (kind == SZK_LOCAL::kChoice)
        {
            wxArrayString choices;
            if (const wxXmlNode* options = FindXmlNode(entry, "OPCJE"))
            {
                for (const wxXmlNode* o = options->GetChildren(); o; o = o->GetNext())
                    if (o->GetType() == wxXML_ELEMENT_NODE)
                        choices.Add(XmlUnescape(GetXmlNodeText(o)));
            }
            else
                choices.Add(wxEmptyString);
            auto* combo =
                new wxXmlComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, name);
            // A read-only list can select only a text it holds, so the choices go in before the
            // default.
            combo->Append(choices);
            combo->SetMinSize(size);
            if (!initial.empty())
                combo->SetStringSelection(initial);
            grid->Add(combo);
        }
        else if (kind == SZK_LOCAL::kAmount)
        {
            auto* money = new wxMoneyCtrl(parent, wxID_ANY, initial);
            money->SetName(name);
            money->SetMinSize(size);
            grid->Add(money);
        }
        else if (kind == SZK_LOCAL::kSpacer)
            grid->Add(new wxStaticText(parent, wxID_ANY, wxEmptyString), 0, wxALIGN_RIGHT | wxALL, 5);
    }
    // The new controls change the space needed, so the host is refitted before it is centred.
    if (topSizer)
    {
        topSizer->Fit(parent);
        topSizer->SetSizeHints(parent);
    }
    parent->Layout();
    parent->Centre(wxBOTH);
}

wxWindow* TTemplateFieldForm::FindControl(const wxString& name) const
{
    if (!parent || name.empty())
        return nullptr;
    // A window of that name may be a label or another child; only the four input kinds count.
    wxWindow* control = parent->FindWindow(name);
    if (dynamic_cast<wxXmlTextCtrl*>(control) || dynamic_cast<wxXmlMaskedTextCtrl*>(control) ||
        dynamic_cast<wxXmlComboBox*>(control) || dynamic_cast<wxMoneyCtrl*>(control))
        return control;
    return nullptr;
}

wxString TTemplateFieldForm::ReadValue(const wxXmlNode* entry, bool forCommand) const
{
    wxWindow* control = FindControl(SZK_LOCAL::Property(entry, "NAZWA"));
    if (auto* masked = dynamic_cast<wxXmlMaskedTextCtrl*>(control))
        return masked->GetEnteredText();
    // The command gets the amount with a point and two decimals, such as 12.50 for 12,5;
    // validation sees the field's own text.
    if (auto* money = dynamic_cast<wxMoneyCtrl*>(control))
        return forCommand ? SZK_LOCAL::AmountText(money->GetValue()) : money->GetValue();
    if (auto* text = dynamic_cast<wxXmlTextCtrl*>(control))
        return text->GetValue();
    if (auto* combo = dynamic_cast<wxXmlComboBox*>(control))
        return combo->GetValue();
    return wxString();
}

bool TTemplateFieldForm::Validate() const
{
    for (const wxXmlNode* entry : SZK_LOCAL::Entries(definition.get()))
    {
        // An entry without a control, such as a spacer, cannot be filled in, so it is passed over
        // even when marked as required.
        if (SZK_LOCAL::Property(entry, "WYMAGANE") != "T" ||
            !FindControl(SZK_LOCAL::Property(entry, "NAZWA")))
            continue;
        if (ReadValue(entry, false).empty())
        {
            wxMessageBox(wxString::Format(_("Pole <%s> jest wymagane i musi być wypełnione"),
                                          SZK_LOCAL::Property(entry, "OPIS")),
                         _("Błąd"), wxOK | wxICON_EXCLAMATION, parent);
            return false;
        }
    }
    return true;
}

// Returns a run of elements without an enclosing one, which the caller has to add. Entries without
// a control leave no trace, while an empty field is still sent with an empty value.
wxString TTemplateFieldForm::GetValues() const
{
    wxString out;
    for (const wxXmlNode* entry : SZK_LOCAL::Entries(definition.get()))
    {
        const wxString name = SZK_LOCAL::Property(entry, "NAZWA");
        if (!FindControl(name))
            continue;
        out += FormatCommand("<POLE NAZWA=\"%s\" WARTOSC=\"%s\"/>", name, ReadValue(entry, true));
    }
    return out;
}
} // namespace szk

namespace szk
{
void TTemplateFieldForm::LoadAmounts(const TEngineQuery& answer)
{
    for (const wxXmlNode* entry : SZK_LOCAL::Entries(definition.get()))
    {
        const wxString name = SZK_LOCAL::Property(entry, "NAZWA");
        auto* money = dynamic_cast<wxMoneyCtrl*>(FindControl(name));
        if (!money)
            continue;
        // Shown with the decimal comma, as the field shows an amount typed.
        const wxString stored = answer.GetField(name);
        // An amount that cannot be read is shown as stored, and an empty one clears the field.
        Grosze amount = 0;
        if (!stored.empty() && ParseGrosze(stored, amount))
            money->SetGrosze(amount);
        else
            money->ChangeValue(stored);
    }
}
} // namespace szk
