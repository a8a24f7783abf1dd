/*
 * Lays out the company form with controls named after the record's fields, so that one pass over
 * the panel can fill them from an answer and another can turn them into attributes. An owner picks
 * the kind, loads a record, and after editing calls Validate before GetAttributes. The form's XML
 * taken right after loading is kept as the reference for detecting changes. The last answer is
 * kept too, so that values without a control, such as the change counter, can still be read from
 * it.
 */
#include "forms/TPDaneFirma.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TSessionOperator.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Kinds whose owner fixes the kind: the "Typ" list stays hidden.
bool FixedKind(int kind)
{
    // For any other kind the user's choice in the list replaces the kind when the attributes are
    // built.
    return kind == 1 || kind == 3 || kind == 7;
}
} // namespace SZK_LOCAL
} // namespace

TPDaneFirma::TPDaneFirma(wxWindow* parent, wxWindowID winid, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, winid, pos, size, wxTAB_TRAVERSAL)
{
    // The fields of a kind and width are measured once a session.
    auto measured = [](wxWindow* in, wxWindow* ctrl, const wxString& kind, const wxSize& known)
    {
        // wxDefaultSize means that no size is stored yet for this key; the control just made is
        // then measured and its size kept for the next ones.
        if (known != wxDefaultSize)
            ctrl->SetMinSize(known);
        else
            KeepMeasuredControlSize(in, kind, ctrl);
    };
    auto text = [&](wxWindow* in, const char* field, int width, int length)
    {
        // The width is the whole key: all fields 150 wide share "company text 150", whatever their
        // length limit.
        const wxString kind = wxString::Format("company text %d", width);
        const wxSize known = MeasuredControlSize(in, kind);
        auto* ctrl = new wxXmlTextCtrl(in, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                       known != wxDefaultSize ? known : wxSize(width, -1), 0,
                                       wxDefaultValidator, field);
        measured(in, ctrl, kind, known);
        ctrl->SetMaxLength(length);
        return ctrl;
    };
    auto masked = [&](wxWindow* in, const char* field, const wxString& mask, int minLength, int width)
    {
        // Here the mask belongs to the key as well, so the postal code is kept under "company
        // masked 70 ##-###", apart from a field of equal width with another mask.
        const wxString kind = wxString::Format("company masked %d %s", width, mask);
        const wxSize known = MeasuredControlSize(in, kind);
        auto* ctrl = new wxXmlMaskedTextCtrl(in, wxID_ANY, mask, wxEmptyString, wxDefaultPosition,
                                             known != wxDefaultSize ? known : wxSize(width, -1));
        measured(in, ctrl, kind, known);
        // The field name is set after creation here; the plain text fields get it through their
        // constructor.
        ctrl->SetName(field);
        // The minimum counts the characters to type and not the mask's separators: "##-###" goes
        // with 5. With 0, as for the date, no minimum is set.
        if (minLength > 0)
            ctrl->SetMinLength(minLength);
        return ctrl;
    };
    // Fixed captions, made at the size they were measured at before.
    auto label = [&](wxWindow* in, const wxString& caption) { return NewMeasuredCaption(in, caption); };
    // Takes two cells of the grid, so three calls fill one row of six columns.
    auto pair = [&](wxFlexGridSizer* grid, wxWindow* in, const wxString& caption, wxWindow* field)
    {
        grid->Add(label(in, caption), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    };
    auto* main = new wxBoxSizer(wxVERTICAL);

    // Data (each box's grid keeps off its right side and its bottom, where GTK
    // draws the frame over a control flush with it)
    auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Dane"));
    wxWindow* box = dataBox->GetStaticBox();
    auto* data = new wxFlexGridSizer(6);
    shortName = text(box, "SKROT", 150, 35);
    pair(data, box, _(L"Skrót nazwy"), shortName);
    pair(data, box, _(L"Nazwa krótka"), text(box, "NAZWA_KROTKA", 150, 30));
    pair(data, box, _(L"Data założenia"), masked(box, "DATA_ZALOZENIA", SessionDateFormat, 0, 100));
    pair(data, box, _("Regon"), masked(box, "REGON", "#########", 9, 100));
    nip = masked(box, "NIP", "##########", 10, 100);
    pair(data, box, _("NIP"), nip);
    // Kept in a member, unlike the other captions, because it is shown and hidden together with
    // its list.
    typeLabel = label(box, _("Typ"));
    // A plain choice without a field name; its value is written separately, as TYP, in
    // GetAttributes.
    typeChoice = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxSize(150, -1));
    FillComboFromChoices(DictionaryChoices("FIRMA_TYP"), typeChoice);
    data->Add(typeLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    data->Add(typeChoice, 0, wxALIGN_CENTER_VERTICAL);
    name1 = text(box, "NAZWA1", 200, 35);
    pair(data, box, _("Nazwa"), name1);
    // The name's caption and field take two cells of six; these four complete the row, so that the
    // next name line starts a new one.
    data->AddSpacer(0);
    data->AddSpacer(0);
    data->AddSpacer(0);
    data->AddSpacer(0);
    auto* name2 = masked(box, "NAZWA2", wxEmptyString, 0, 200);
    name2->SetMaxLength(35);
    for (wxWindow* line :
         {static_cast<wxWindow*>(name2), static_cast<wxWindow*>(text(box, "NAZWA3", 200, 35))})
    {
        // An empty cell in the caption column puts the line right under the first name field; with
        // the four spacers after it the row again has six cells.
        data->AddSpacer(0);
        data->Add(line, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
        for (int i = 0; i < 4; ++i)
            data->AddSpacer(0);
    }
    dataBox->Add(data, 0, wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    main->Add(dataBox, 0, wxEXPAND | wxALL, 2);

    // Telephones
    auto* phoneBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Telefony"));
    box = phoneBox->GetStaticBox();
    auto* phones = new wxFlexGridSizer(6);
    // Width -1 leaves the width to the control's default, and the three numbers share one measured
    // size.
    pair(phones, box, _("          Tel.1"), text(box, "TELEFON1", -1, 12));
    pair(phones, box, _("          Tel.2"), text(box, "TELEFON2", -1, 12));
    pair(phones, box, _("          Tel.3"), text(box, "TELEFON3", -1, 12));
    phoneBox->Add(phones, 0, wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    main->Add(phoneBox, 0, wxEXPAND | wxALL, 2);

    // The two addresses
    for (const char* prefix : {"A_", "AK_"})
    {
        // Comparing with a std::string compares the text; two plain char pointers would compare
        // addresses.
        const bool seat = prefix == std::string("A_");
        auto* addressBox = new wxStaticBoxSizer(
            wxVERTICAL, this, seat ? _("Adres siedziby firmy") : _("Adres korespondencyjny"));
        box = addressBox->GetStaticBox();
        auto* grid = new wxFlexGridSizer(6);
        // The prefix gives the two boxes distinct field names from the same code: "ULICA" becomes
        // A_ULICA in one and AK_ULICA in the other.
        const wxString p(prefix);
        auto* street = text(box, (p + "ULICA").c_str(), 150, 60);
        grid->Add(label(box, _("   Ulica")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(street, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 50);
        pair(grid, box, _("Kod pocztowy"), masked(box, (p + "KOD").c_str(), "##-###", 5, 70));
        auto* town = text(box, (p + "MIEJSCOWOSC").c_str(), 150, 30);
        pair(grid, box, _(L"Miejscowość/Poczta"), town);
        pair(grid, box, _("Inne"), text(box, (p + "INNE").c_str(), 150, 30));
        auto* voivodeship =
            new wxXmlComboBox(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                              wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, p + "WOJEWODZTWO");
        voivodeship->SetIdList(DictionaryChoices("WOJEWODZTWO"));
        pair(grid, box, _(L"Województwo"), voivodeship);
        addressBox->Add(grid, 0, wxEXPAND | wxRIGHT | wxBOTTOM, 5);
        main->Add(addressBox, 0, wxEXPAND | wxALL, 2);
        // Only the seat's street and town are kept, as Validate asks for these two; the
        // correspondence address may stay empty.
        if (seat)
        {
            seatStreet = street;
            seatTown = town;
        }
    }

    // Representative, e-mail, description
    auto* otherBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    box = otherBox->GetStaticBox();
    auto* other = new wxFlexGridSizer(2);
    pair(other, box, _("Reprezentant"), text(box, "REPREZENTANT", 400, 200));
    pair(other, box, _("Adres e-mail"), text(box, "E_MAIL", 400, 50));
    pair(other, box, _("Opis"), text(box, "OPIS", 600, 200));
    otherBox->Add(other, 0, wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    main->Add(otherBox, 0, wxEXPAND | wxALL, 2);

    // Done once all choice controls exist and before Fit, so that the page's size takes the new
    // widths into account.
    WidenChoicesToItems(this);
    SetSizer(main);
    main->Fit(this);
    // Hidden only after Fit, which has thus counted their space; the page has room for them if a
    // later kind shows them.
    typeLabel->Hide();
    typeChoice->Hide();
}

void TPDaneFirma::SetCompanyKind(int kind)
{
    companyKind = kind;
    const bool show = !SZK_LOCAL::FixedKind(kind);
    typeLabel->Show(show);
    typeChoice->Show(show);
    if (show)
        typeChoice->SetSelection(FindChoiceIndex(DictionaryChoices("FIRMA_TYP"), kind));
    // The sizer does not move controls by itself when they are shown or hidden.
    Layout();
}

// On failure the form and the reference copy stay as they were.
bool TPDaneFirma::LoadCompanyData(long id)
{
    if (!answer.Execute(FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", id), true, false))
        return false;
    LoadFormFromAnswer(this, answer);
    // Read back from the filled controls and not from the answer, so any reformatting done by a
    // control does not count as a change. It has to come after the form is loaded.
    snapshot = FormToXml(this, false);
    return true;
}

// The focus is set before the box opens, so the field is ready for typing once it closes. The
// result is false in every case, which lets Validate return the call directly.
bool TPDaneFirma::Refuse(wxWindow* control, const wxString& message)
{
    control->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

// Checks in a fixed order and stops at the first missing field, so one message is shown at a time.
bool TPDaneFirma::Validate()
{
    if (shortName->GetValue().empty())
        return Refuse(shortName, _(L"Pole <Skrót> jest wymagane i musi być wypełnione"));
    if (name1->GetValue().empty())
        return Refuse(name1, _(L"Pierwsza linia nazwy jest wymagana i musi być wypełniona"));
    // Asks for the digits and not the control's text, as blanks alone do not count as a number.
    if (nipRequired && GetNip().empty())
        return Refuse(nip, _(L"Pole <NIP> jest wymagane i musi być wypełnione"));
    // The seat address is checked last, so this early return skips nothing but the town and the
    // street.
    if (seatAddressOptional)
        return true;
    if (seatTown->GetValue().empty())
        return Refuse(seatTown,
                      _(L"Pole <Adres siedziby firmy.Miejscowość> jest wymagane i musi być wypełnione"));
    if (seatStreet->GetValue().empty())
        return Refuse(seatStreet,
                      _(L"Pole <Adres siedziby firmy.Ulica> jest wymagane i musi być wypełnione"));
    return true;
}

// For a kind that is not fixed this also changes the stored kind, so GetCompanyKind gives the
// chosen one afterwards.
wxString TPDaneFirma::GetAttributes()
{
    if (!SZK_LOCAL::FixedKind(companyKind))
    {
        const int at = typeChoice->GetSelection();
        // The list position is translated to the dictionary's id; with nothing selected the kind
        // becomes 0.
        companyKind =
            at == wxNOT_FOUND ? 0 : static_cast<int>(ChoiceIdAt(DictionaryChoices("FIRMA_TYP"), at));
    }
    return FormatCommand("TYP=\"%d\" %s", companyKind, XmlFragment{FormToXml(this, false)});
}

bool TPDaneFirma::IsModified() const
{
    // Without a loaded record there is nothing to compare with, so a new company counts as
    // unmodified even after typing.
    if (snapshot.empty())
        return false;
    // FormToXml takes a non-const window, hence the cast. It has to be called with the same flag
    // as for the snapshot, or the two texts could differ without an edit.
    return FormToXml(const_cast<TPDaneFirma*>(this), false) != snapshot;
}

wxString TPDaneFirma::GetAnswerField(const wxString& field) const
{
    return answer.GetField(field);
}

wxString TPDaneFirma::GetNip() const
{
    wxString digits;
    for (wxUniChar c : nip->GetEnteredText())
    {
        // Drops the blanks of unfilled or skipped places: "12 45" gives "1245", and blanks alone
        // give an empty text.
        if (c != ' ')
            digits += c;
    }
    return digits;
}
} // namespace szk
