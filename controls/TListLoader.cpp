/*
 * Runs a list's command and points the row set at the answer, remembering the command so that it
 * can be repeated.
 */
#include "controls/TListLoader.h"
#include "core/TEngineRecordset.h"

namespace szk
{
TListLoader::TListLoader() : rows(std::make_unique<TEngineRecordset>())
{
    // A list reads its rows' cells where they lie in the answer's text.
    query.KeepTableRowsAsText(true);
}

TListLoader::~TListLoader() = default;

bool TListLoader::Load(const wxString& text, bool showMessages, bool background)
{
    if (!query.Execute(text, showMessages, background))
        return false;
    AttachAnswer(query.GetAnswerAsIs());
    // Stored only after success, so a failed load leaves the previous command for Rerun.
    command = text;
    return true;
}

bool TListLoader::Rerun(bool showMessages, bool background)
{
    if (command.empty())
        return true;
    if (!query.Execute(command, showMessages, background))
        return false;
    AttachAnswer(query.GetAnswerAsIs());
    return true;
}

void TListLoader::Release()
{
    // The rows read from the query's answer, so they are detached before it is cleared. The
    // command stays, and Rerun can load again.
    rows->Attach(nullptr, wxString());
    attachedAnswer = nullptr;
    query.Clear();
}

void TListLoader::AttachAnswer(wxXmlNode* answer)
{
    // The query's own answer is attached through the query, which keeps its rows as text; other
    // nodes are attached directly.
    if (answer && answer == query.GetAnswerAsIs())
        rows->AttachQuery(query);
    else
        rows->Attach(answer, wxString());
    attachedAnswer = answer;
}
} // namespace szk
