/*
 * Opens the dictionary and mail dialogs, each built on the stack and shown modally only when its
 * data loaded. The operator's mail account takes one step more: the engine is asked for his
 * assignments first, and the answer decides which account is opened.
 */
#include "admin/dictionaries/DictionaryOpeners.h"

#include "admin/dictionaries/TFIntegracjaEDziennik.h"
#include "admin/dictionaries/TFMailKonto.h"
#include "admin/dictionaries/TFMailUst.h"
#include "admin/dictionaries/TFOdmiany.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/msgdlg.h>

namespace szk
{
void ShowWordForms(wxWindow* parent)
{
    TFOdmiany list(parent);
    if (list.LoadList())
        list.ShowModal();
}

void ShowERegisterSettings(wxWindow* parent)
{
    TFIntegracjaEDziennik dialog(parent);
    if (dialog.LoadSettings())
        dialog.ShowModal();
}

void ShowMailSettings(wxWindow* parent)
{
    TFMailUst window(parent);
    if (window.LoadPages())
        window.ShowModal();
}

// Operator 0 and a failed query end quietly; more than one assigned account ends with a message,
// as there is no single account to edit.
void EditOperatorMailAccount(wxWindow* parent, long operatorId)
{
    if (operatorId == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_OPERATOR=\"%ld\" />", operatorId)))
        return;
    TEngineRecordset assigned;
    assigned.AttachQuery(query);
    if (assigned.GetRowCount() > 1)
    {
        wxMessageBox(_("Błąd przypisania konta mail do operatora - więcej niż jedno przypisane konto"),
                     _("Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return;
    }
    // Stays 0 when no row came back, which makes the dialog start a new account for this operator.
    // One row with account 12 leads to Load(12) instead.
    long account = 0;
    if (assigned.GetRowCount() == 1)
    {
        assigned.First();
        account = StrToLong(assigned.GetField("ID_MAIL_KONTO"));
    }
    TFMailKonto dialog(parent);
    if (account == 0)
        dialog.SetAssignedOperator(operatorId);
    if (dialog.Load(account))
        dialog.ShowModal();
}
} // namespace szk
