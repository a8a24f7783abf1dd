/*
 * Turns text from payment files and bank transfers into payer criteria, and the criteria into
 * STUDENT_LISTA search commands for the engine. Nothing here runs a command or keeps state: each
 * function works from its arguments alone. PayerSearchCommand cuts a line by its layout, while
 * TransferNamePairs guesses names from free text for TransferNameSearch. Searches by name all end
 * in NameSearch, and an empty command tells the caller that there is nothing to search by.
 */
#include "finance/import/PaymentImportRules.h"

#include "core/CommandText.h"
#include "core/DomainCodes.h"

#include <algorithm>
#include <utility>

#include <wx/filename.h>
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The learners a payment may come from.
constexpr ClientKind PayerKinds[] = {ClientKind::Pupil,           ClientKind::Listener,
                                     ClientKind::CourseMember,    ClientKind::VocationalListener,
                                     ClientKind::OneYearListener, ClientKind::TradePupil};
constexpr int AllLearnersList = 3;

// Indexed by PaymentFileFormat, so the order must follow the enum and the length must stay
// kPaymentFileFormats; the same holds for DialogLabels.
const wchar_t* const WindowLabels[] = {L"Opis(NAZWISKO IMIE informacje)#Kwota#Data", L"PESEL;Opis;Data;Kwota",
                                       L"PESEL;Data;Kwota;Data;Kwota;...",
                                       L"IMIE;NAZWISKO;Data;Kwota;Data;Kwota;...", L"Wyciąg bankowy MT940"};
const wchar_t* const DialogLabels[] = {L"Opis (NAZWISKO IMIE informacje)#Kwota#Data",
                                       L"PESEL;Opis;Data;Kwota", L"PESEL;Data;Kwota;Data;Kwota;...",
                                       L"IMIE;NAZWISKO;Data;Kwota;Data;Kwota...", L"Wyciąg bankowy MT940"};

// Text without the separator comes back whole, so a line of one field still gives that field.
wxString Before(const wxString& text, wxUniChar c)
{
    const int at = text.Find(c);
    return at == wxNOT_FOUND ? text : text.Left(at);
}

// Text without the separator gives an empty string, which is how a missing first name shows up in
// SplitName.
wxString After(const wxString& text, wxUniChar c)
{
    const int at = text.Find(c);
    return at == wxNOT_FOUND ? wxString() : text.Mid(at + 1);
}

// Surname before the first blank; first name after it, cut at the next
// blank and at "-".
void SplitName(const wxString& text, wxString& surname, wxString& firstName)
{
    // "KOWALSKI JAN-czesne" gives KOWALSKI and JAN. Two blanks after the surname leave the first
    // name empty, and then NameSearch makes no command.
    surname = Before(text, ' ');
    firstName = Before(Before(After(text, ' '), ' '), '-');
}

// The elements are ready markup, so callers pass them to FormatCommand as an XmlFragment and not
// as plain text.
wxString Kinds()
{
    wxString kinds;
    for (ClientKind kind : PayerKinds)
        kinds += FormatCommand("<TYP WARTOSC=\"%ld\"/>", Code(kind));
    return kinds;
}

// Both names are required; with either missing the empty result sends the caller to picking the
// payer by hand.
wxString NameSearch(long groupId, const PayerCriteria& c)
{
    if (c.surname.empty() || c.firstName.empty())
        return {};
    return FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"%ld\"/>"
                         "<_NAZWISKO WARTOSC=\"%s\"/><_IMIE WARTOSC=\"%s\"/><TYPY>%s</TYPY>"
                         "<RODZAJ_LISTY WARTOSC=\"%d\"/></TRANSAKCJA>",
                         groupId, c.surname.Upper(), c.firstName.Upper(), XmlFragment{Kinds()},
                         AllLearnersList);
}
} // namespace SZK_LOCAL
} // namespace

// An index outside the table gives an empty label and never reads past the array.
wxString PaymentFormatLabel(int format)
{
    return format >= 0 && format < kPaymentFileFormats ? wxString(SZK_LOCAL::WindowLabels[format])
                                                       : wxString();
}

wxString PaymentFormatDialogLabel(int format)
{
    return format >= 0 && format < kPaymentFileFormats ? wxGetTranslation(SZK_LOCAL::DialogLabels[format])
                                                       : wxString();
}

// The criteria are filled even when the command comes back empty. Bank statements and unknown
// format numbers fall through to the empty result.
wxString PayerSearchCommand(int format, const wxString& line, long groupId, PayerCriteria& criteria)
{
    switch (static_cast<PaymentFileFormat>(format))
    {
    case PaymentFileFormat::NameAmountDate:
        criteria.description = SZK_LOCAL::Before(line, '#');
        SZK_LOCAL::SplitName(criteria.description, criteria.surname, criteria.firstName);
        return SZK_LOCAL::NameSearch(groupId, criteria);
    case PaymentFileFormat::PeselDescription:
    case PaymentFileFormat::PeselPairs:
    {
        // Quotes and blanks around or inside the number are dropped, so a field written as "12 34"
        // in quotes is searched as 1234.
        wxString pesel = SZK_LOCAL::Before(line, ';');
        pesel.Replace("\"", "");
        pesel.Replace(" ", "");
        criteria.pesel = pesel;
        return FormatCommand(
            "<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"%ld\"/>"
            "<_PESEL WARTOSC=\"%s\"/><TYPY>%s</TYPY><RODZAJ_LISTY WARTOSC=\"%d\"/></TRANSAKCJA>",
            groupId, pesel, XmlFragment{SZK_LOCAL::Kinds()}, SZK_LOCAL::AllLearnersList);
    }
    // Here the first name comes first, the reverse of the description layout: "JAN;KOWALSKI;..."
    // gives surname KOWALSKI.
    case PaymentFileFormat::NamePairs:
        criteria.firstName = SZK_LOCAL::Before(line, ';');
        criteria.surname = SZK_LOCAL::Before(SZK_LOCAL::After(line, ';'), ';');
        return SZK_LOCAL::NameSearch(groupId, criteria);
    case PaymentFileFormat::BankStatement:
        break;
    }
    return {};
}

// Words are collected separately for each text, so no pair joins the end of the title to the start
// of the sender.
std::vector<PayerCriteria> TransferNamePairs(const wxString& title, const wxString& sender)
{
    std::vector<PayerCriteria> pairs;
    for (const wxString& text : {title, sender})
    {
        std::vector<wxString> words;
        wxString word;
        // The added blank closes the last word, which would otherwise never be stored.
        for (const wxUniChar c : text + " ")
        {
            // A hyphen counts as a letter, which keeps a double surname in one word; digits and
            // punctuation end a word.
            if (wxIsalpha(c) || c == '-')
                word += c;
            else
            {
                // Single characters are dropped, so in "JAN K NOWAK" the words JAN and NOWAK
                // become neighbours.
                if (word.length() >= 2)
                    words.push_back(word);
                word.clear();
            }
        }
        // Three words "czesne Jan Kowalski" give four pairs, the last being Kowalski as surname
        // with Jan. Writing i + 1 on the left keeps the unsigned test right for an empty list.
        for (size_t i = 0; i + 1 < words.size(); ++i)
            for (const auto& [surname, first] :
                 {std::pair(words[i], words[i + 1]), std::pair(words[i + 1], words[i])})
            {
                // Compared without regard to case, so a name repeated in title and sender costs
                // one search; the earlier pair keeps its place and description.
                const bool seen = std::any_of(pairs.begin(), pairs.end(),
                                              [&](const PayerCriteria& p) {
                                                  return p.surname.IsSameAs(surname, false) &&
                                                         p.firstName.IsSameAs(first, false);
                                              });
                if (!seen)
                    pairs.push_back({.description = text, .surname = surname, .firstName = first});
            }
    }
    return pairs;
}

wxString TransferNameSearch(long groupId, const PayerCriteria& names)
{
    return SZK_LOCAL::NameSearch(groupId, names);
}

PayerCriteria ShownCriteria(const wxString& line)
{
    PayerCriteria shown;
    SZK_LOCAL::SplitName(line, shown.surname, shown.firstName);
    shown.description = SZK_LOCAL::Before(line, '#');
    return shown;
}

wxString ImportLogPath(const wxString& filePath)
{
    if (filePath.empty())
        return {};
    const wxFileName file(filePath);
    // The extension is replaced, not added to: "C:\dane\wplaty.csv" logs to "C:\dane\wplaty.log".
    // The volume flag keeps the drive letter in the folder.
    wxFileName log(file.GetPath(wxPATH_GET_VOLUME), file.GetName(), "log");
    return log.GetFullPath();
}
} // namespace szk
