#include "controls/TListLoader.h"
#include "core/TEngineRecordset.h"

namespace szk
{
TListLoader::TListLoader() : rows(std::make_unique<TEngineRecordset>()) {}

TListLoader::~TListLoader() = default;

bool TListLoader::Load(const wxString& text, bool showMessages, bool background)
{
    if (!query.Execute(text, showMessages, background))
        return false;
    AttachAnswer(query.GetAnswer());
    command = text;
    return true;
}

bool TListLoader::Rerun(bool showMessages, bool background)
{
    if (command.empty())
        return true;
    if (!query.Execute(command, showMessages, background))
        return false;
    AttachAnswer(query.GetAnswer());
    return true;
}

void TListLoader::Release()
{
    rows->Attach(nullptr, wxString());
    attachedAnswer = nullptr;
    query.Clear();
}

void TListLoader::AttachAnswer(wxXmlNode* answer)
{
    if (answer && answer == query.GetAnswer())
        rows->AttachQuery(query);
    else
        rows->Attach(answer, wxString());
    attachedAnswer = answer;
}
} // namespace szk
