/*
 * Builds the five-page entry form for a new learner, checks it and saves it as one engine
 * transaction. The constructor describes most boxes as tables of FieldDef rows; BuildBox and
 * CreateField turn them into controls and record control, mask and dictionary group under the
 * field's name. SetupControls applies those records, so it must follow the building of the pages,
 * and LayoutPages comes after it. On OK, Validate runs the searches and checks, the survey is
 * asked, and BuildTransaction gathers panels and pages into XML. clientId stays 0 until the engine
 * returns the new id.
 */
#include "enrolment/TFUczenNowy.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/TabOrder.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "forms/TFKlient.h"
#include "forms/TFOsoba.h"
#include "forms/TPStudent.h"

#include <vector>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kPredefinedId = 1;
// No control made in this form is given this id: text events climb from the child panels to the
// dialog, where the constructor binds it.
constexpr int kIdCardId = 3;

const wxColour kRequiredEmail(255, 205, 205);

// Pairs a person kind, as TPStudent reports it, with the TYP of the transaction that saves it;
// TransactionHead looks it up.
struct TransactionKind
{
    int kind;
    const char* typ;
};
constexpr TransactionKind kTransactionKinds[] = {
    {3, "UCZEN"},       {4, "STUDENT"},       {6, "SLUCHACZ"},
    {9, "KURSANT"},     {12, "SLUCHACZ_KKZ"}, {13, "SLUCHACZ_JEDNOROCZNY"},
    {14, "UCZEN_SZ_B"},
};

// Only shows the warning; the caller still has to return false itself to stop the save.
void Fail(const wxString& message, wxWindow* parent)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace SZK_LOCAL
} // namespace

// Decides which control CreateField makes and whether the field also gets an entry in masks or in
// lists. A new value needs its own case there, or the field would be recorded as null.
enum class TFUczenNowy::Kind
{
    Text,    // bound text of the given length
    Date,    // the operator's date mask
    PlanEnd, // a date, or month and year under "DataZakonczeniaMiesiacRok"
    Mask,    // the given mask
    // The box itself carries no text; its caption is the label cell that BuildBox puts before it.
    Check,
    List,     // read-only dictionary list
    EditList, // dictionary list that also takes typing
};

// One field of the form. The texts are UTF-8 and are not copied, so what they point to must live
// until the box is built.
struct TFUczenNowy::FieldDef
{
    const char* caption;
    // Key in fields, masks and lists and later the control's window name, so it must be unique in
    // the whole form: a second field of the same name would replace the first in the map.
    const char* name;
    Kind kind;
    // 0 sets no limit, as for ZAKLAD_PRACY.
    int length = 0;         // characters (text)
    const char* extra = ""; // mask or dictionary group
    // Free pixels right of the field; used by BuildBox's grid only, not where CreateField is
    // called directly.
    int rightBorder = 0;
};

// A framed group of fields, or one without a frame when the caption is empty.
struct TFUczenNowy::BoxDef
{
    const char* caption;
    int pairs; // label-field pairs a row
    // A row may hold fewer fields than pairs and is then padded; more would push the rest of the
    // grid out of its columns.
    std::vector<std::vector<FieldDef>> rows;
};

TFUczenNowy::TFUczenNowy(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // OnOk does not skip the event, so wxDialog's own OK handling is not reached and the form
    // stays open when a check or the save fails.
    Bind(wxEVT_BUTTON, &TFUczenNowy::OnOk, this, wxID_OK);
    Bind(wxEVT_MENU, &TFUczenNowy::OnOk, this, wxID_OK); // the person-search key
    Bind(wxEVT_TEXT, &TFUczenNowy::OnIdCardNumberChanged, this, SZK_LOCAL::kIdCardId);
    Bind(wxEVT_CHECKBOX, &TFUczenNowy::OnPredefinedProfessionClicked, this, SZK_LOCAL::kPredefinedId);
    notebook = new wxNotebook(this, wxID_ANY);
    // captions[i] names pages[i]; the count of five is repeated in the loop below and in
    // LayoutPages, so a new page must be added in each place.
    const wxString captions[] = {_(L"Podstawowe"), _(L"Inne"), _(L"Dodatkowe1"), _(L"Dodatkowe2"),
                                 _(L"Dodatkowe3")};
    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    for (size_t i = 0; i < 5; ++i)
    {
        pages[i] = new wxPanel(notebook, wxID_ANY);
        notebook->AddPage(pages[i], captions[i]);
    }

    // Page "Podstawowe"
    enrolment = new TPStudent(pages[0]);
    person = new TFOsoba(pages[0], wxID_ANY);
    person->SetOwnerDialog(this);
    {
        auto* grid = new wxFlexGridSizer(1);
        grid->AddGrowableCol(0);
        grid->AddGrowableRow(0);
        grid->AddGrowableRow(1);
        grid->Add(enrolment, 1, wxEXPAND);
        grid->Add(person, 1, wxEXPAND);
        // Each page's sizer is only kept here; LayoutPages sets it once the controls have their
        // masks and lists.
        pageSizers[0] = grid;
    }

    using Row = std::vector<FieldDef>;
    // Page "Inne"
    {
        auto* grid = new wxFlexGridSizer(1);
        grid->AddGrowableCol(0);
        auto* frame = new wxStaticBox(pages[1], wxID_ANY, _(L"Zakład pracy"));
        auto* box = new wxStaticBoxSizer(frame, wxVERTICAL);
        auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
        nameRow->Add(new wxStaticText(pages[1], wxID_ANY, _(L"Nazwa  ")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                     5);
        nameRow->Add(CreateField(pages[1], {"", "ZAKLAD_PRACY", Kind::Text}), 1, wxEXPAND | wxALL, 5);
        box->Add(nameRow, 0, wxEXPAND);
        // The frame is already made above, so the caption is empty and BuildBox returns a plain
        // vertical sizer instead of a second frame.
        const BoxDef workplace{
            "",
            3,
            {
                Row{{"Ulica", "ZP_ULICA", Kind::Text, 60},
                    {"Kod pocztowy", "ZP_KOD", Kind::Mask, 0, "##-###"},
                    {"Miejscowość/Poczta", "ZP_MIEJSCOWOSC", Kind::Text, 30}},
                Row{{"Inne", "ZP_INNE", Kind::Text, 30},
                    {"Województwo", "ZP_WOJEWODZTWO", Kind::List, 0, "WOJEWODZTWO"}},
                Row{{"Telefon", "ZP_TELEFON", Kind::Text, 12}, {"Stanowisko", "STANOWISKO", Kind::Text, 30}},
            }};
        box->Add(BuildBox(pages[1], workplace), 0, wxEXPAND);
        grid->Add(box, 0, wxEXPAND | wxALL, 2);

        auto* mailFrame = new wxStaticBox(pages[1], wxID_ANY, _(L"e-mail"));
        auto* mailBox = new wxStaticBoxSizer(mailFrame, wxHORIZONTAL);
        mailBox->Add(new wxStaticText(pages[1], wxID_ANY, _(L"Adres")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                     5);
        mailBox->Add(CreateField(pages[1], {"", "E_MAIL", Kind::Text, 50}), 1,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 40);
        // Made by hand because its caption stands on the box itself; the entry in fields is what
        // gets it its name in SetupControls.
        auto* sendMail = new wxXmlCheckBox(pages[1], wxID_ANY, _(L"Wysyłać mail-e"));
        fields["WYS_MAIL"] = sendMail;
        mailBox->Add(sendMail, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(mailBox, 0, wxEXPAND | wxALL, 2);

        auto* remarksFrame = new wxStaticBox(pages[1], wxID_ANY, _(L"Uwagi"));
        auto* remarksBox = new wxStaticBoxSizer(remarksFrame, wxVERTICAL);
        // Not entered in fields, so SetupControls gives it no field name; BuildTransaction writes
        // its text itself, as OPIS of the KLIENT_NOWY element.
        remarks = new wxTextCtrl(pages[1], wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 42));
        remarks->SetMaxLength(200);
        remarksBox->Add(remarks, 1, wxEXPAND);
        grid->Add(remarksBox, 0, wxEXPAND | wxALL, 2);
        pageSizers[1] = grid;
    }

    // Page "Dodatkowe1"
    {
        const BoxDef various{
            "Różne",
            3,
            {
                Row{{"Data złożenia dokumentów", "DATA_ZLOZENIA_DOK", Kind::Date},
                    {"Data odebrania dokumentów", "DATA_ODEBRANIA_DOK", Kind::Date},
                    {"Zgoda na powtarzanie", "ZGODA_POWTARZANIE", Kind::Check}},
                Row{{"Planowany termin zakończenia nauki", "PLAN_TERMIN_ZAK", Kind::PlanEnd},
                    {"Zamieszkanie", "ZAMIESZKANIE", Kind::EditList, 0, "ZAMIESZKANIE"}},
                Row{{"Znajomość języków obcych:   Język 1", "JEZYK_OBCY_1", Kind::List, 0, "J_OBCY_ZNA"},
                    {"Język 2", "JEZYK_OBCY_2", Kind::List, 0, "J_OBCY_ZNA"},
                    {"     Język 3", "JEZYK_OBCY_3", Kind::List, 0, "J_OBCY_ZNA"}},
                Row{{"Przedłużenie sesji", "PRZEDLUZENIE_SESJI", Kind::Check},
                    {"Data przedł.sesji", "DATA_PRZEDL_SESJI", Kind::Date},
                    {"Termin przedł.sesji", "DATA_PRZEDL_SESJI_DO", Kind::Date}},
                Row{{"Powtarza rok/klasę", "POWTARZA_ROK", Kind::Check},
                    {"Powtarzany rok/klasa", "POWTARZA_ROK_OPIS", Kind::Text, 12}},
                Row{{"Karany", "KARANY", Kind::Check},
                    {"Kiedy wszedł w konflikt z prawem", "KONFL_Z_PRAWEM", Kind::EditList, 0, "OHP_KONF"}},
                Row{{"Rodzina wielodzietna", "RODZ_WIELODZIETNA", Kind::Check},
                    {"Ilość rodzeństwa", "ILOSC_RODZENSTWA", Kind::Mask, 0, "##"}},
                Row{{"Rodzina niepełna", "RODZ_NIEPELNA", Kind::Check},
                    {"Rodzina dotknięta bezrobociem", "RODZ_BEZROBOCIE", Kind::Check}},
                Row{{"Rodz.o złej sytuacji materialnej", "RODZ_ZLA_MATERIAL", Kind::Check},
                    {"Rodzina patologiczna", "RODZ_PATOLOGICZNA", Kind::Check},
                    {"Dom Dziecka", "DOM_DZIECKA", Kind::Check}},
            }};
        const BoxDef military{"Stosunek do służby wojskowej",
                              2,
                              {
                                  Row{{"Status", "SW_STOSUNEK", Kind::List, 0, "S_WOJSKOWA"},
                                      {"Kategoria", "SW_KATEGORIA", Kind::Text, 4}},
                                  Row{{"Data przeniesienia do rezerwy", "SW_PRZEN_DO_REZERWY", Kind::Date},
                                      {"Nr ks.wojskowej", "SW_NR_KS_WOJSKOWEJ", Kind::Text, 12}},
                                  Row{{"Powód odroczenia", "SW_ODROCZENIE_POWOD", Kind::Text, 50},
                                      {"Odroczenie do", "SW_ODROCZENIE_DO", Kind::Date}},
                                  Row{{"WKU w", "SW_WKU", Kind::Text, 50}},
                              }};
        auto* grid = new wxFlexGridSizer(1);
        grid->AddGrowableCol(0);
        grid->Add(BuildBox(pages[2], various), 0, wxEXPAND | wxALL, 2);
        grid->Add(BuildBox(pages[2], military), 0, wxEXPAND | wxALL, 2);
        grid->Add(BuildPracticeBox(pages[2]), 0, wxEXPAND | wxALL, 2);
        pageSizers[2] = grid;
    }

    // Page "Dodatkowe2"
    {
        // Both guardians share one layout and differ only in the prefix of the field names: "O_"
        // with "IMIE" gives O_IMIE, "M_" gives M_IMIE.
        auto guardian = [](const char* caption, const char* prefix)
        {
            // The field names live as long as the program: boxes are built
            // from them once per dialog.
            static std::map<std::string, std::string> names;
            auto n = [&](const char* rest)
            {
                const std::string key = std::string(prefix) + rest;
                // emplace keeps an entry that is already there, so a second dialog gets the same
                // text. Elements of a std::map do not move when others are added, which keeps the
                // pointers handed out earlier valid.
                return names.emplace(key, key).first->second.c_str();
            };
            return BoxDef{caption,
                          3,
                          {
                              Row{{"Imię", n("IMIE"), Kind::Text, 30, "", 50},
                                  {"Imię 2", n("IMIE2"), Kind::Text, 30, "", 50},
                                  {"Nazwisko", n("NAZWISKO"), Kind::Text, 60, "", 50}},
                              Row{{"   Ulica", n("ULICA"), Kind::Text, 60, "", 50},
                                  {"Kod pocztowy", n("KOD"), Kind::Mask, 0, "##-###"},
                                  {"Miejscowość/Poczta", n("MIEJSCOWOSC"), Kind::Text, 30}},
                              Row{{"Inne", n("INNE"), Kind::Text, 30},
                                  {"Województwo", n("WOJEWODZTWO"), Kind::List, 0, "WOJEWODZTWO"}},
                              Row{{"Tel.stacjonarny", n("TELEFON"), Kind::Text, 12},
                                  {"Tel.komórkowy", n("TEL_KOM"), Kind::Text, 12},
                                  {"Wysyłać SMS-y", n("WYS_SMS"), Kind::Check}},
                              Row{{"E-mail", n("E_MAIL"), Kind::Text, 50, "", 50},
                                  {"Wysyłać mail-e", n("WYS_MAIL"), Kind::Check}},
                          }};
        };
        auto* grid = new wxFlexGridSizer(1);
        grid->AddGrowableCol(0);
        grid->Add(BuildBox(pages[3], guardian("Dane ojca / pierwszego opiekuna", "O_")), 0, wxEXPAND | wxALL,
                  2);
        grid->Add(BuildBox(pages[3], guardian("Dane matki / drugiego opiekuna", "M_")), 0, wxEXPAND | wxALL,
                  2);
        // One row, one pair and no field caption: BuildBox gives such a field the whole width of
        // its frame, with no label.
        const BoxDef singles[] = {
            {"Zaległości programowe", 1, {Row{{"", "ZAL_PROGRAMOWE", Kind::Text, 200}}}},
            {"Zakład ubezpieczeń ", 1, {Row{{"", "UBEZPIECZENIE", Kind::Text, 200}}}},
            {"Powiadomić w razie wypadku", 1, {Row{{"", "POWIADOMIC", Kind::Text, 200}}}},
        };
        for (const BoxDef& box : singles)
            grid->Add(BuildBox(pages[3], box), 0, wxEXPAND | wxALL, 2);
        pageSizers[3] = grid;
    }

    // Page "Dodatkowe3"
    {
        // Must exist before the training box is built: BuildBox places it above the caption of
        // ZAWOD.
        predefined = new wxXmlCheckBox(pages[4], SZK_LOCAL::kPredefinedId, _(L"Predefiniowany"));
        fields["PREDEF_ZAWOD"] = predefined;
        const BoxDef training{
            "Kształcenie zawodowe",
            2,
            {
                Row{{"Zawód", "ZAWOD", Kind::List, 0, "OHP_ZAW"},
                    {"           Przystąpienie do egzaminu", "EGZAMIN_TYP", Kind::List, 0, "OHP_EGZ"}},
                Row{{"Kształcenie praktyczne", "KSZT_PRAKTYCZNE", Kind::List, 0, "OHP_KSZT"}},
            }};
        const BoxDef lowerSchool{
            "Szkoła niższego szczebla",
            2,
            {
                Row{{"Nazwa szkoły", "SZKOLA_NIZEJ_NAZWA", Kind::Text, 50},
                    {"Typ", "SZKOLA_NIZEJ_TYP", Kind::List, 0, "SZKOLA_TYP"}},
                Row{{"Adres", "SZKOLA_NIZEJ_ADRES", Kind::Text, 50},
                    {"Data rozpoczęcia", "SZKOLA_NIZEJ_DATA_ROZP", Kind::Date}},
                Row{{"Data ukończenia", "SZKOLA_NIZEJ_DATA", Kind::Date},
                    {"Sposób ukończenia", "SZKOLA_NIZEJ_UKON", Kind::List, 0, "UKON_SZK"}},
                Row{{"Opinia o przyjęciu do OHP", "WYNIK_OPINII", Kind::List, 0, "OHP_OPIN"}},
            }};
        auto* grid = new wxFlexGridSizer(1);
        grid->AddGrowableCol(0);
        grid->Add(BuildBox(pages[4], training), 0, wxEXPAND | wxALL, 2);
        grid->Add(BuildBox(pages[4], lowerSchool), 0, wxEXPAND | wxALL, 2);
        pageSizers[4] = grid;
        // Only now does the profession list exist; OnPredefinedProfessionClicked refills it
        // through this pointer.
        profession = wxDynamicCast(fields["ZAWOD"], wxXmlComboBox);
    }

    // The buttons are not stored: LayoutPages finds them by their ids, so they must be made before
    // it is called.
    new wxButton(this, wxID_OK, _(L"OK"));
    new wxButton(this, wxID_CANCEL, _(L"Anuluj"));
    SetEscapeId(wxID_CANCEL);
    SetAffirmativeId(wxID_OK);

    // In this order the pages are fitted to controls that already have their masks and lists.
    SetupControls();
    LayoutPages();

    clientId = 0;
    initialised = true;
    SetSearchAccelerator(this);
    MarkEmailRequired();
    // Close can be called from inside a search, while OnOk is still running; the flag lets
    // Validate notice it afterwards. Skip passes the event on to wxDialog, which does the actual
    // closing.
    Bind(wxEVT_CLOSE_WINDOW,
         [this](wxCloseEvent& event)
         {
             closed = true;
             event.Skip();
         });
}

TFUczenNowy::~TFUczenNowy() = default;

// Taken here and not in the constructor, so that values a caller fills in between the two are
// already part of the snapshot.
int TFUczenNowy::ShowModal()
{
    unsavedInput.TakeSnapshot();
    return wxDialog::ShowModal();
}

// Makes the control for one field and records it under the field's name. Masks and dictionary
// groups are only noted here; SetupControls sets them, so a field created after that call would
// get neither them nor its name.
wxWindow* TFUczenNowy::CreateField(wxWindow* page, const FieldDef& f)
{
    const wxString name = wxString::FromUTF8(f.name);
    wxWindow* w = nullptr;
    switch (f.kind)
    {
    case Kind::Text:
    {
        auto* t = new wxXmlTextCtrl(page, wxID_ANY);
        if (f.length > 0)
            t->SetMaxLength(f.length);
        w = t;
        break;
    }
    case Kind::Date:
        masks[name] = SessionDateFormat;
        w = new wxXmlMaskedTextCtrl(page, wxID_ANY);
        break;
    case Kind::PlanEnd:
        masks[name] = PlannedEndMask();
        w = new wxXmlMaskedTextCtrl(page, wxID_ANY);
        break;
    case Kind::Mask:
        masks[name] = wxString::FromUTF8(f.extra);
        w = new wxXmlMaskedTextCtrl(page, wxID_ANY);
        break;
    case Kind::Check:
        w = new wxXmlCheckBox(page, wxID_ANY, wxEmptyString);
        break;
    case Kind::List:
    case Kind::EditList:
    {
        lists[name] = wxString::FromUTF8(f.extra);
        // Only EditList leaves out wxCB_READONLY and so lets the operator type a value that is not
        // in the dictionary.
        const long style = f.kind == Kind::EditList ? wxCB_DROPDOWN : wxCB_READONLY | wxCB_DROPDOWN;
        w = new wxXmlComboBox(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                              style);
        break;
    }
    }
    fields[name] = w;
    return w;
}

// Lays the rows out as a grid of label and field cells, two columns a pair, so a box of 3 pairs
// has 6 columns. Controls are made in table order, the order KeepTabOrderAsMade is later meant to
// keep.
wxSizer* TFUczenNowy::BuildBox(wxWindow* page, const BoxDef& box)
{
    wxSizer* outer = nullptr;
    if (*box.caption)
        outer = new wxStaticBoxSizer(
            new wxStaticBox(page, wxID_ANY, wxGetTranslation(wxString::FromUTF8(box.caption))), wxVERTICAL);
    else
        outer = new wxBoxSizer(wxVERTICAL);
    // The short form for a lone field without a caption; a label column would only take up width.
    if (box.pairs == 1 && box.rows.size() == 1 && *box.rows[0][0].caption == '\0')
    {
        outer->Add(CreateField(page, box.rows[0][0]), 0, wxEXPAND);
        return outer;
    }
    auto* grid = new wxFlexGridSizer(static_cast<int>(box.rows.size()), box.pairs * 2, 0, 0);
    for (const auto& row : box.rows)
    {
        for (const FieldDef& f : row)
        {
            auto* label = NewMeasuredCaption(page, wxGetTranslation(wxString::FromUTF8(f.caption)));
            wxWindow* field = CreateField(page, f);
            // Before the last page is built this lookup adds a null entry for ZAWOD, which no
            // field equals. CreateField later overwrites it, and it must do so before
            // SetupControls, which calls SetName on each entry.
            if (field == fields["ZAWOD"])
            {
                auto* first = new wxBoxSizer(wxVERTICAL);
                first->Add(predefined, 0, wxALIGN_RIGHT | wxALL, 5);
                first->Add(label, 0, wxALIGN_RIGHT | wxALL, 5);
                grid->Add(first, 0, wxALIGN_RIGHT);
            }
            else
                grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, f.rightBorder);
        }
        // Fills the cells a short row leaves: 2 fields in a box of 3 pairs make one turn and two
        // spacers, 6 cells in all. Without them the next row's first caption would move up into
        // this row.
        for (size_t i = row.size(); i < static_cast<size_t>(box.pairs); ++i)
        {
            grid->Add(20, 20);
            grid->Add(20, 20);
        }
    }
    outer->Add(grid, 1, wxEXPAND);
    return outer;
}

// The length and unit of the practice are not entered in fields; they are joined by PracticePeriod
// and saved as PRAKTYKA_OKRES. The place and the two dates are ordinary fields of the page.
wxSizer* TFUczenNowy::BuildPracticeBox(wxWindow* page)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, _(L"Praktyka zawodowa")), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(page, wxID_ANY, _(L"Miejsce praktyki")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(CreateField(page, {"", "PRAKTYKA_MIEJSCE", Kind::Text, 50}), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(page, wxID_ANY, _(L"Okres praktyki")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* row = new wxFlexGridSizer(1, 7, 0, 0);
    periodLength = new wxMaskedTextCtrl(page, wxID_ANY);
    periodLength->SetMask("##");
    periodLength->SetMinSize(wxSize(30, -1));
    // The order matters: PracticePeriod reads index 0 as weeks and index 1 as months.
    const wxString units[] = {_(L"Tydzień"), _(L"Miesiąc")};
    periodUnit = new wxComboBox(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 2, units,
                                wxCB_READONLY | wxCB_DROPDOWN);
    periodUnit->SetSelection(wxNOT_FOUND);
    row->Add(periodLength, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(periodUnit, 0, wxALIGN_CENTER_VERTICAL);
    for (const FieldDef& f : {FieldDef{"     Od", "PRAKTYKA_DATA_OD", Kind::Date},
                              FieldDef{"Do", "PRAKTYKA_DATA_DO", Kind::Date}})
    {
        row->Add(new wxStaticText(page, wxID_ANY, wxGetTranslation(wxString::FromUTF8(f.caption))), 0,
                 wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(CreateField(page, f), 0, wxALIGN_CENTER_VERTICAL);
    }
    grid->Add(row, 0, wxEXPAND);
    box->Add(grid, 1, wxEXPAND);
    return box;
}

// Applies what CreateField noted. The name set here is the only place where the field's name
// reaches the control itself, and FormToXml is later handed just a page, not the map.
void TFUczenNowy::SetupControls()
{
    SetTitle(_(L"Nowy uczeń"));
    for (auto& [name, window] : fields)
        window->SetName(name);
    for (const auto& [name, mask] : masks)
        if (auto* masked = wxDynamicCast(fields[name], wxMaskedTextCtrl))
            masked->SetMask(mask);
    // The mask "##-###" has five places to fill, and the least length is the same five.
    if (auto* code = wxDynamicCast(fields["ZP_KOD"], wxMaskedTextCtrl))
        code->SetMinLength(5);
    for (const auto& [name, group] : lists)
        if (auto* combo = wxDynamicCast(fields[name], wxXmlComboBox))
        {
            combo->SetIdList(DictionaryChoices(group));
            // A new list starts with nothing chosen, so the operator has to pick an entry.
            combo->SetSelection(wxNOT_FOUND);
        }
    // SetValue raises no checkbox event, so the list is not refilled; it need not be, as ZAWOD was
    // just given "OHP_ZAW", the group that belongs to the ticked box.
    predefined->SetValue(true);
}

// Fits the pages first, so that the notebook, and then the dialog around it, can be measured from
// their real sizes. The spare height goes to the notebook's row, not to the buttons.
void TFUczenNowy::LayoutPages()
{
    for (size_t i = 0; i < 5; ++i)
        pages[i]->SetSizerAndFit(pageSizers[i]);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(FindWindow(wxID_OK), 0, wxALL, 5);
    buttons->Add(FindWindow(wxID_CANCEL), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(notebook, 1, wxEXPAND);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(grid);
    Centre(wxBOTH);
    KeepTabOrderAsMade(this, notebook);
}

// Only colours the field; Validate reads the same option and refuses an empty address.
void TFUczenNowy::MarkEmailRequired()
{
    if (ReadBoolField(SystemOptions, "Adres_e_mail_kom_obowiazkowe"))
        fields["E_MAIL"]->SetBackgroundColour(SZK_LOCAL::kRequiredEmail);
}

// Uses find and not [], which would add a null entry for an unknown name; the caller gets null for
// it.
wxWindow* TFUczenNowy::FindField(const wxString& name) const
{
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : it->second;
}

// Ticked offers the group "OHP_ZAW", unticked the group "ZAWOD". A profession chosen from the
// former list is dropped, since the entries have changed.
void TFUczenNowy::OnPredefinedProfessionClicked(wxCommandEvent&)
{
    profession->SetIdList(DictionaryChoices(predefined->GetValue() ? "OHP_ZAW" : "ZAWOD"));
    profession->SetSelection(wxNOT_FOUND);
}

// Not while the form is being filled (setting a value raises the event too);
// giving the record up in the search's dialog closes the form.
void TFUczenNowy::OnIdCardNumberChanged(wxCommandEvent& event)
{
    event.Skip();
    if (!initialised)
        return;
    if (person->SearchByIdCard(false) == TPOsoba::kGiveUpRecord)
        Close();
}

// The argument is not needed: the form reads from its own person panel.
void TFUczenNowy::RefreshAfterPersonChange(TPOsoba&)
{
    RefreshFromPerson();
}

// After a search took over an existing person: the workplace and contact
// fields of this form are not the personal panel's, so they are filled here.
void TFUczenNowy::RefreshFromPerson()
{
    // Masked fields go through SetValue, plain ones through ChangeValue, which raises no text
    // event. Other kinds of control are passed over in silence, so a list needs its own way.
    auto setText = [this](const char* field, const wxString& value)
    {
        if (auto* masked = wxDynamicCast(fields[field], wxMaskedTextCtrl))
            masked->SetValue(value);
        else if (auto* text = wxDynamicCast(fields[field], wxTextCtrl))
            text->ChangeValue(value);
    };
    for (const char* name : {"ZAKLAD_PRACY", "ZP_ULICA", "ZP_MIEJSCOWOSC", "ZP_INNE"})
        setText(name, person->GetAnswerField(name));
    // setText does not handle lists, so the province loads itself from the person's whole answer.
    if (auto* province = wxDynamicCast(fields["ZP_WOJEWODZTWO"], wxXmlComboBox))
        province->XmlFieldLoad(person->GetPersonAnswer());
    setText("STANOWISKO", person->GetAnswerField("STANOWISKO"));
    setText("E_MAIL", person->GetAnswerField("E_MAIL"));
    remarks->ChangeValue(person->GetAnswerField("UWAGI"));
    setText("ZP_KOD", person->GetAnswerField("ZP_KOD"));
    setText("ZP_TELEFON", person->GetAnswerField("ZP_TELEFON"));
}

// -1: no search found anyone, the save goes on; any choice in the uniqueness
// dialog stops this save (giving the record up also closes the form).
bool TFUczenNowy::CheckDuplicates()
{
    // Below 0 means nobody was found; other results mean that the operator made a choice in the
    // dialog.
    const int result = person->SearchDuplicates();
    if (result < 0)
        return true;
    if (result == TPOsoba::kGiveUpRecord)
        Close();
    return false;
}

// Stops at the first check that fails. The duplicate search comes after the person and enrolment
// checks, so it runs only on data that passed them.
bool TFUczenNowy::Validate()
{
    // Giving up the person in the quiet PESEL search has closed the form.
    if (!person->OnPeselEntered() || closed)
        return false;
    if (!person->ValidatePersonData())
        return false;
    if (!enrolment->Validate())
        return false;
    if (!CheckDuplicates())
        return false;
    // Read after the searches, because taking over an existing person refills E_MAIL through
    // RefreshFromPerson.
    auto* email = wxDynamicCast(fields["E_MAIL"], wxTextCtrl);
    const wxString address = email->GetValue();
    if (!address.empty() && !IsValidEmail(address))
    {
        SZK_LOCAL::Fail(_(L"Niepoprawny format adresu e-mail.\nAdres e-mail powinien mieć format *@*.*"),
                        this);
        return false;
    }
    // An empty address passes the format check above and is refused only when the option makes it
    // required.
    if (address.empty() && ReadBoolField(SystemOptions, "Adres_e_mail_kom_obowiazkowe"))
    {
        email->SetFocus();
        SZK_LOCAL::Fail(_(L"Pole <Adres e-mail> jest wymagane i musi być wypełnione"), this);
        return false;
    }
    return true;
}

// Must run before BuildTransaction, which puts surveyCommand into the transaction. clientId is
// still 0 here, as the learner has not been saved yet; false ends the save.
bool TFUczenNowy::AskMarketingSurvey()
{
    return AskNewLearnerSurvey(this, survey, enrolment->GetGroupId(), clientId, surveyCommand);
}

// The engine's transaction type of the person kind; a kind without one is
// saved as a pupil ("UCZEN").
wxString TFUczenNowy::TransactionHead(int kind)
{
    // Kind 9 gives "KURSANT"; kind 5 is not in the table and keeps "UCZEN".
    const char* typ = "UCZEN";
    for (const SZK_LOCAL::TransactionKind& k : SZK_LOCAL::kTransactionKinds)
        if (k.kind == kind)
            typ = k.typ;
    return FormatCommand("<TRANSAKCJA TYP=\"%s\">", typ);
}

// Stored as "LENGTH_UNIT": T for weeks, M for months.
wxString TFUczenNowy::PracticePeriod(const wxString& length, int unit)
{
    if (length.empty())
        return wxString();
    // "6" with index 0 gives "6_T", with index 1 "6_M"; with no unit chosen the text ends at the
    // underscore, "6_".
    return length + "_" + (unit == 0 ? "T" : unit == 1 ? "M" : "");
}

// The fields of page "Inne" are added as further attributes of the person panel's own element, so
// workplace and e-mail are saved with the person.
wxString TFUczenNowy::BuildPersonElement()
{
    return FormatCommand("<%s %s/>", XmlFragment{person->GetSaveElement()},
                         XmlFragment{FormToXml(pages[1], false)});
}

// ID_KLIENT 0: the engine takes the person written earlier in the same
// transaction, whose id is not known here yet.
wxString TFUczenNowy::BuildAdditionalDataAttributes()
{
    // Trimmed only to decide the flag: blanks alone give MA_ZAL_PROGRAMOWE 0, other text gives 1.
    // The field itself is left as typed.
    wxString arrears = wxDynamicCast(fields["ZAL_PROGRAMOWE"], wxTextCtrl)->GetValue();
    arrears.Trim(true);
    return FormatCommand(
        " ID_KLIENT =\"%ld\" %s %s %s PRAKTYKA_OKRES       =\"%s\" MA_ZAL_PROGRAMOWE    =\"%d\" "
        "STATUS               =\"%d\" ",
        0L, XmlFragment{FormToXml(pages[2], false)}, XmlFragment{FormToXml(pages[3], false)},
        XmlFragment{FormToXml(pages[4], false)},
        PracticePeriod(periodLength->GetEnteredText(), periodUnit->GetSelection()), arrears.empty() ? 0 : 1,
        0);
}

wxString TFUczenNowy::BuildAdditionalDataCommand()
{
    return FormatCommand("<DANE_DOD_NOWE %s />", XmlFragment{BuildAdditionalDataAttributes()});
}

// The order of the parts matters: DANE_DOD_NOWE carries client id 0 and relies on the person
// written before it, so it comes last. The opening tag comes from TransactionHead and is closed
// here.
wxString TFUczenNowy::BuildTransaction()
{
    const wxString client = FormatCommand("<KLIENT_NOWY %s OPIS=\"%s\"/>",
                                          XmlFragment{enrolment->GetAttributes()}, remarks->GetValue());
    return TransactionHead(enrolment->GetPersonKind()) + BuildPersonElement() + client + surveyCommand +
           BuildAdditionalDataCommand() + "</TRANSAKCJA>";
}

void TFUczenNowy::OnOk(wxCommandEvent&)
{
    // Done before Validate, so that the checks and the duplicate search see the names as they will
    // be saved.
    person->CapitaliseIfRequired();
    if (!Validate())
        return;
    if (!AskMarketingSurvey())
        return;
    // The new id goes into a local first: when the engine refuses the transaction, clientId keeps
    // its 0 and the operator can correct the form and press OK again.
    long id = 0;
    if (!EngineSetId(BuildTransaction(), id, true, false))
        return;
    clientId = id;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
