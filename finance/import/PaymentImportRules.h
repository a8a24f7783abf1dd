// What the payment import reads of a file line itself: the payer criteria of
// each layout, the search they make, the criteria shown among candidates,
// and where the run's log goes.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
// Layouts of the payment files; the index is FORMAT of the import command.
enum class PaymentFileFormat : int
{
    NameAmountDate = 0,   // "Opis(NAZWISKO IMIE informacje)#Kwota#Data"
    PeselDescription = 1, // "PESEL;Opis;Data;Kwota"
    PeselPairs = 2,       // "PESEL;Data;Kwota;Data;Kwota;..."
    NamePairs = 3,        // "IMIE;NAZWISKO;Data;Kwota;Data;Kwota;..."
    BankStatement = 4,    // an MT940 statement, decoded by the engine
};
inline constexpr int kPaymentFileFormats = 5;

// The label shown next to "Format:" and the one of the format dialog.
wxString PaymentFormatLabel(int format);
wxString PaymentFormatDialogLabel(int format);

struct PayerCriteria
{
    wxString description;
    wxString surname;
    wxString firstName;
    wxString pesel;
};

// The criteria the layout takes from the line and the learners' search they
// make (empty: no search, the payer is picked by hand).
wxString PayerSearchCommand(int format, const wxString& line, long groupId, PayerCriteria& criteria);
// The criteria shown among several candidates, read the same for every layout.
PayerCriteria ShownCriteria(const wxString& line);
// The log beside the imported file: its folder, its name, ".log".
wxString ImportLogPath(const wxString& filePath);
// Names a bank transfer may carry: neighbouring words of its title, then of
// its sender, taken as surname and first name both ways round.
std::vector<PayerCriteria> TransferNamePairs(const wxString& title, const wxString& sender);
// The learners of the group (0: all) of that surname and first name.
wxString TransferNameSearch(long groupId, const PayerCriteria& names);
} // namespace szk
