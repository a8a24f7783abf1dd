#include "forms/templateprint/TTemplateFieldForm.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include <vector>
#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxXmlNode* FindDeep(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == name)
            return child;
        if (const wxXmlNode* found = FindDeep(child, name))
            return found;
    }
    return nullptr;
}

// A property of an entry: the text of its first descendant of that name.
wxString Property(const wxXmlNode* entry, const wxString& name)
{
    const wxXmlNode* node = FindDeep(entry, name);
    return node ? node->GetNodeContent() : wxString();
}

long NumberProperty(const wxXmlNode* entry, const wxString& name)
{
    return StrToLongOrZero(Property(entry, name));
}

// The entries: the container's first POLE child and every element after it.
std::vector<const wxXmlNode*> Entries(const wxXmlNode* root)
{
    std::vector<const wxXmlNode*> out;
    const wxXmlNode* container = root ? root->GetChildren() : nullptr;
    while (container && container->GetType() != wxXML_ELEMENT_NODE)
        container = container->GetNext();
    bool started = false;
    for (const wxXmlNode* child = container ? container->GetChildren() : nullptr; child;
         child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        started = started || child->GetName() == "POLE";
        if (started)
            out.push_back(child);
    }
    return out;
}

wxString Kind(const wxXmlNode* entry)
{
    const wxString kind = Property(entry, "TYP");
    return kind.empty() ? wxString("TEKST") : kind;
}

wxString DateMask(const wxString& mask)
{
    return mask == "DATA" ? (SessionDateFormat.empty() ? wxString("yyyy-mm-dd") : SessionDateFormat) : mask;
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
    if (!query.Execute(
            FormatCommand("<UMOWA TYP_AKCJI=\"WZORZEC_POL\"><WZORZEC NAZWA=\"%s\" WERSJA=\"%s\"/></UMOWA>",
                          name, version)) ||
        !query.GetAnswer())
        return;
    definition.reset(new wxXmlNode(*query.GetAnswer()));
    Build();
}

bool TTemplateFieldForm::LoadFields(const wxString& text)
{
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
    definition.reset(new wxXmlNode(*element));
    Build();
    return true;
}

size_t TTemplateFieldForm::GetEntryCount() const
{
    return SZK_LOCAL::Entries(definition.get()).size();
}

wxString TTemplateFieldForm::EvaluateFormula(const wxString& text)
{
    const int colon = text.Find(':');
    const wxString formula = colon == wxNOT_FOUND ? wxString() : text.Mid(size_t(colon) + 1);
    TEngineQuery query;
    if (!query.Execute("<SKRYPT><TRESC><![CDATA[" + EscapeCdataEnd(formula) + "]]></TRESC></SKRYPT>"))
        return wxString();
    return query.GetText();
}

void TTemplateFieldForm::Build()
{
    if (!grid || !parent)
        return;
    const std::vector<const wxXmlNode*> entries = SZK_LOCAL::Entries(definition.get());
    const wxXmlNode* rowsNode = SZK_LOCAL::FindDeep(definition.get(), "ILOSC_WIERSZY");
    const wxXmlNode* colsNode = SZK_LOCAL::FindDeep(definition.get(), "ILOSC_KOLUMN");
    long rows = rowsNode ? StrToLongOrZero(rowsNode->GetNodeContent()) : 0;
    if (rows == 0)
        rows = long(entries.size());
    const long cols = colsNode ? StrToLongOrZero(colsNode->GetNodeContent()) : 0;
    grid->SetRows(0);
    if (cols > 0)
        grid->SetCols(int(cols));
    (void)rows; // the grid grows by rows as cells are added
    for (const wxXmlNode* entry : entries)
    {
        const wxString caption = SZK_LOCAL::Property(entry, "OPIS");
        if (!caption.empty())
            grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_RIGHT | wxALL, 5);
        const wxString kind = SZK_LOCAL::Kind(entry);
        const wxString name = SZK_LOCAL::Property(entry, "NAZWA");
        const wxString mask = SZK_LOCAL::Property(entry, "MASKA");
        const wxString initial = SZK_LOCAL::Property(entry, "DOMYSLNIE");
        const long width = SZK_LOCAL::NumberProperty(entry, "SZEROKOSC");
        const long height = SZK_LOCAL::NumberProperty(entry, "WYSOKOSC");
        const long length = SZK_LOCAL::NumberProperty(entry, "IL_ZNAKOW");
        const wxSize size(width > 0 ? int(width) : -1, height > 0 ? int(height) : -1);
        wxWindow* control = nullptr;
        if (kind == "TEKST" && mask.empty())
        {
            auto* text = new wxXmlTextCtrl(parent, wxID_ANY);
            if (!initial.empty())
                text->SetValue(initial);
            if (length > 0)
                text->SetMaxLength(length);
            control = text;
        }
        else if (kind == "TEKST")
        {
            auto* text = new wxXmlMaskedTextCtrl(parent, wxID_ANY, SZK_LOCAL::DateMask(mask));
            if (initial == "DATA_BIEZACA")
                text->SetValue(wxDateTime::Today().FormatISODate());
            else if (initial.StartsWith("#:"))
                text->SetValue(EvaluateFormula(initial));
            else if (!initial.empty())
                text->SetValue(initial);
            if (length > 0)
                text->SetMaxLength(length);
            control = text;
        }
        else if (kind == "WYBOR")
        {
            wxArrayString choices;
            if (const wxXmlNode* options = SZK_LOCAL::FindDeep(entry, "OPCJE"))
            {
                for (const wxXmlNode* o = options->GetChildren(); o; o = o->GetNext())
                    if (o->GetType() == wxXML_ELEMENT_NODE)
                        choices.Add(o->GetNodeContent());
            }
            else
                choices.Add(wxString());
            auto* combo = new wxXmlComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                            int(choices.size()), choices.empty() ? nullptr : &choices[0],
                                            wxCB_READONLY | wxCB_DROPDOWN);
            if (!initial.empty())
                combo->SetStringSelection(initial);
            control = combo;
        }
        else if (kind == "KWOTA")
        {
            auto* amount = new wxMoneyCtrl(parent, wxID_ANY);
            if (!initial.empty())
                amount->ChangeValue(initial);
            control = amount;
        }
        else if (kind == "ODSTEP")
            grid->Add(new wxStaticText(parent, wxID_ANY, wxString()), 0, wxALIGN_RIGHT | wxALL, 5);
        if (control)
        {
            control->SetName(name);
            control->SetMinSize(size);
            grid->Add(control, 0, 0, 0);
        }
    }
    if (topSizer)
    {
        topSizer->Fit(parent);
        topSizer->SetSizeHints(parent);
    }
    parent->Layout();
    parent->Centre(wxBOTH);
}

bool TTemplateFieldForm::ReadValue(const wxXmlNode* entry, wxString& value, bool forCommand) const
{
    const wxString name = SZK_LOCAL::Property(entry, "NAZWA");
    wxWindow* control = parent && !name.empty() ? parent->FindWindow(name) : nullptr;
    if (auto* masked = dynamic_cast<wxMaskedTextCtrl*>(control))
        value = masked->GetEnteredText();
    else if (auto* amount = dynamic_cast<wxMoneyCtrl*>(control))
        value = forCommand ? AmountValue(amount->GetValue()) : amount->GetValue();
    else if (auto* text = dynamic_cast<wxTextCtrl*>(control))
        value = text->GetValue();
    else if (auto* combo = dynamic_cast<wxComboBox*>(control))
        value = combo->GetValue();
    else
        return false;
    return true;
}

bool TTemplateFieldForm::Validate() const
{
    for (const wxXmlNode* entry : SZK_LOCAL::Entries(definition.get()))
    {
        if (SZK_LOCAL::Property(entry, "WYMAGANE") != "T")
            continue;
        wxString value;
        if (!ReadValue(entry, value, false) || !value.Strip(wxString::both).empty())
            continue;
        wxMessageBox(wxString::Format(_(L"Pole <%s> jest wymagane i musi być wypełnione"),
                                      SZK_LOCAL::Property(entry, "OPIS")),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

wxString TTemplateFieldForm::GetValues() const
{
    wxString out;
    for (const wxXmlNode* entry : SZK_LOCAL::Entries(definition.get()))
    {
        wxString value;
        if (!ReadValue(entry, value, true))
            continue;
        out +=
            FormatCommand("<POLE NAZWA=\"%s\" WARTOSC=\"%s\"/>", SZK_LOCAL::Property(entry, "NAZWA"), value);
    }
    return out;
}

wxString TTemplateFieldForm::AmountValue(const wxString& typed)
{
    wxString text = typed;
    text.Replace(" ", "");
    text.Replace(",", ".");
    bool negative = false;
    if (text.StartsWith("-"))
    {
        negative = true;
        text = text.Mid(1);
    }
    const int dot = text.Find('.');
    const wxString whole = dot == wxNOT_FOUND ? text : text.Left(size_t(dot));
    wxString fraction = dot == wxNOT_FOUND ? wxString() : text.Mid(size_t(dot) + 1);
    if (whole.empty() && fraction.empty())
        return wxString();
    for (const wxString& part : {whole, fraction})
        for (wxUniChar c : part)
            if (c < '0' || c > '9')
                return wxString();
    if (fraction.length() > 2)
        fraction = fraction.Left(2); // the field takes two decimals
    while (fraction.length() < 2)
        fraction += '0';
    return (negative ? "-" : "") + (whole.empty() ? wxString("0") : whole) + "." + fraction;
}
} // namespace szk
