#include "core/TEngineQuery.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TLightRecord.h"
#include "core/TLightTableRows.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include <algorithm>
#include <chrono>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool WriteRefused()
{
    if (WritesAllowed)
        return false;
    wxMessageBox(_(L"Zapis do bazy danych nie jest możliwy"), _(L"Błąd"), wxOK | wxICON_ERROR);
    return true;
}

// Commands run one after another without a turn of the event loop between
// them make a busy run; the windows get a turn after a command only once the
// run has lasted this long, so a short run leaves the events to the loop the
// program goes back to and a long one still keeps the windows alive.
constexpr std::chrono::milliseconds kBusyRunBeforeTurn{50};

struct BusyRun
{
    wxAppConsole* watchedApp = nullptr;
    bool running = false;
    std::chrono::steady_clock::time_point since;
};

BusyRun& CommandsRun()
{
    static BusyRun run;
    return run;
}

void CommandStarts()
{
    BusyRun& run = CommandsRun();
    if (run.watchedApp != wxTheApp)
    {
        // The loop's idle turn (its own or a yield's) ends the run.
        run.watchedApp = wxTheApp;
        wxTheApp->Bind(wxEVT_IDLE,
                       [](wxIdleEvent& event)
                       {
                           CommandsRun().running = false;
                           event.Skip();
                       });
    }
    if (!run.running)
    {
        run.running = true;
        run.since = std::chrono::steady_clock::now();
    }
}

void CommandEnded()
{
    BusyRun& run = CommandsRun();
    if (run.running && std::chrono::steady_clock::now() - run.since < kBusyRunBeforeTurn)
        return;
    wxTheApp->Yield(true);
    run.running = false;
}
} // namespace SZK_LOCAL
} // namespace

TEngineQuery::TEngineQuery() = default;

TEngineQuery::~TEngineQuery()
{
    DropLightRows();
}

void TEngineQuery::Clear()
{
    DropLightRows();
    lightRecord.reset();
    answer.reset();
    wxString().swap(text);
    wxString().swap(deferredRaw);
    textDeferred = false;
    sentAnswerDeferred = false;
    wxString().swap(sent);
    description.clear();
    answerKind = 1;
}

bool TEngineQuery::RunOn(DllCom& on, wxString& command, bool showMessages, bool background)
{
    on.DeferNextTableText();
    // The answer is replaced: its handles go with it.
    DropLightRows();
    if (keepRowsAsText)
        on.LeaveNextTableRows();
    if (keepRecordAsText)
        on.LeaveNextRecordAsText();
    if (leaveRecordUnparsed)
        on.DeferNextRecordText();
    const bool ok = on.Execute(command, answer, text, showMessages, background);
    lightRows = on.TakeLeftRows();
    // A record kept as text goes with its answer: it stays while the answer
    // does and is replaced with it.
    if (on.AnswerHandedOver())
    {
        lightRecord = on.TakeLeftRecord();
        if (lightRecord && lightRecord->Data() != answer.get())
            lightRecord.reset();
    }
    else
        on.TakeLeftRecord();
    textDeferred = on.TakeDeferredText(deferredRaw, deferredFrom, deferredLength);
    if (lightRows)
    {
        // The rows' cells are read where they lie in the raw answer.
        if (textDeferred)
            lightRows->KeepSource(&deferredRaw);
        else
            lightRows->CopySource(on.GetRawAnswer());
        // Kept only while their table is part of the answer handed over.
        const wxXmlNode* node = lightRows->Table();
        while (node && node != answer.get())
            node = node->GetParent();
        if (!node || !answer)
            DropLightRows();
    }
    if (!textDeferred)
        wxString().swap(deferredRaw);
    // A deferred payload's answer is added to the sent text when it is read.
    sentAnswerDeferred = textDeferred;
    // Swapped, not assigned: a string has no move assignment.
    sent.swap(command);
    description = on.GetDescription();
    return ok;
}

bool TEngineQuery::Execute(wxString command, bool showMessages, bool background)
{
    if (wxTheApp)
        SZK_LOCAL::CommandStarts();
    bool ok;
    if (adapter)
    {
        ok = RunOn(*adapter, command, showMessages, background);
        answerKind = adapter->GetAnswerKind();
    }
    else
    {
        IdleCounter = 0;
        ok = RunOn(*MainEngineAdapter, command, showMessages, background);
        answerKind = MainEngineAdapter->GetAnswerKind();
    }
    if (wxTheApp)
        SZK_LOCAL::CommandEnded();
    return ok;
}

bool TEngineQuery::ExecuteWrite(wxString command, bool showMessages, bool background)
{
    if (SZK_LOCAL::WriteRefused())
        return false;
    DllCom& target = adapter ? *adapter : *MainEngineAdapter;
    target.MarkNextWrite();
    return RunOn(target, command, showMessages, background);
}

bool TEngineQuery::SetId(wxString command, long& id, bool showMessages, bool background)
{
    if (SZK_LOCAL::WriteRefused())
        return false;
    if (adapter)
    {
        wxMessageBox(_(L"Metoda SetId nie jest obsługiwana dla innych obiektów DllCom"), _(L"Błąd"),
                     wxOK | wxICON_WARNING);
        return false;
    }
    return EngineSetId(std::move(command), id, showMessages, background);
}

bool TEngineQuery::GetId(wxString command, long& id, bool showMessages, bool background)
{
    if (adapter)
    {
        wxMessageBox(_(L"Metoda GetId nie jest obsługiwana dla innych obiektów DllCom"), _(L"Błąd"),
                     wxOK | wxICON_WARNING);
        return false;
    }
    return EngineGetId(std::move(command), id, showMessages, background);
}

bool TEngineQuery::ExecuteSecond(wxString command, bool showMessages, bool background)
{
    return RunOn(*SecondEngineAdapter, command, showMessages, background);
}

bool TEngineQuery::ExecuteWriteSecond(wxString command, bool showMessages, bool background)
{
    if (SZK_LOCAL::WriteRefused())
        return false;
    SecondEngineAdapter->MarkNextWrite();
    return RunOn(*SecondEngineAdapter, command, showMessages, background);
}

const wxString& TEngineQuery::GetText() const
{
    if (textDeferred)
    {
        text.assign(deferredRaw, deferredFrom, deferredLength);
        // The raw answer goes (unless rows kept as text still read it): the
        // sent text takes its beginning first.
        GetSentText();
        if (!lightRows || !lightRows->IsLight())
            wxString().swap(deferredRaw);
        textDeferred = false;
    }
    return text;
}

void TEngineQuery::TakeText(wxString& raw, size_t& from, size_t& length)
{
    if (!textDeferred)
    {
        raw.swap(text);
        text.clear();
        from = 0;
        length = raw.length();
        return;
    }
    // The sent text takes the answer's beginning before it goes.
    GetSentText();
    DropLightRows();
    raw.swap(deferredRaw);
    wxString().swap(deferredRaw);
    from = deferredFrom;
    length = deferredLength;
    textDeferred = false;
}

void TEngineQuery::TakeText(wxString& text)
{
    size_t from = 0, length = 0;
    TakeText(text, from, length);
    // Cut where it stands: a long page is not copied.
    if (from + length < text.length())
        text.erase(from + length);
    if (from != 0)
        text.erase(0, from);
}

const wxString& TEngineQuery::GetSentText() const
{
    if (sentAnswerDeferred)
    {
        sent.append(deferredRaw, 0, std::min(deferredRaw.length(), DllCom::kSentAnswerKept));
        sentAnswerDeferred = false;
    }
    return sent;
}

bool TEngineQuery::LoadFromText(const wxString& ready, bool showMessages)
{
    GetSentText();
    wxString().swap(deferredRaw);
    textDeferred = false;
    DropLightRows();
    // The answer may stay (a failed reading): its record is parsed first.
    if (lightRecord)
        lightRecord->Build();
    lightRecord.reset();
    const bool ok = MainEngineAdapter->ExecuteText(ready, answer, text, showMessages);
    description = MainEngineAdapter->GetDescription();
    return ok;
}

wxXmlNode* TEngineQuery::GetAnswer() const
{
    if (lightRows && lightRows->IsLight())
        lightRows->Build();
    if (lightRecord && lightRecord->IsLight())
        lightRecord->Build();
    return answer.get();
}

std::shared_ptr<TLightTableRows> TEngineQuery::GetLightRows() const
{
    return lightRows && lightRows->IsLight() ? lightRows : nullptr;
}

void TEngineQuery::DropLightRows()
{
    if (lightRows)
        lightRows->Drop();
    lightRows.reset();
}

wxString TEngineQuery::GetField(const wxString& name) const
{
    if (lightRecord && lightRecord->IsLight())
        return lightRecord->Field(name);
    return FindXmlNodeText(GetAnswer(), name, true);
}

wxString TEngineQuery::GetMarkupField(const wxString& name) const
{
    if (lightRecord && lightRecord->IsLight())
        return lightRecord->Field(name, false);
    return FindXmlNodeText(GetAnswer(), name, false);
}

wxXmlNode* TEngineQuery::FindNode(const wxString& name) const
{
    return FindXmlNode(GetAnswer(), name);
}

void TEngineQuery::SetField(const wxString& name, const wxString& value)
{
    SetXmlNodeText(GetAnswer(), name, value);
}

long TEngineQuery::GetFieldLong(const wxString& name) const
{
    return StrToLong(GetField(name));
}

long TEngineQuery::GetFieldLongOrZero(const wxString& name) const
{
    return StrToLong(GetField(name));
}

double TEngineQuery::GetFieldDouble(const wxString& name) const
{
    return StrToDouble(GetField(name));
}
} // namespace szk
