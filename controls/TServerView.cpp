#include "controls/TServerView.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include <algorithm>
#include <unordered_map>
#include <wx/xml/xml.h>

namespace szk
{
std::vector<TServerView*> ServerViews;

namespace
{
namespace SZK_LOCAL
{
// Parameters inside a CDATA section: a section end in them would cut it.
XmlFragment Cdata(const wxString& parameters)
{
    wxString text = parameters;
    text.Replace("]]>", "<-CEND->");
    return XmlFragment{"<![CDATA[" + text + "]]>"};
}

// A change answer with no rows and no removed ids: nothing to merge.
bool HoldsNoChanges(const wxXmlNode* data)
{
    const wxXmlNode* par = data->GetChildren();
    if (!par)
        return true;
    if (par->GetAttribute("ROWS", "0") != "0")
        return false;
    for (const wxXmlNode* child = par->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return false;
    return true;
}
} // namespace SZK_LOCAL
} // namespace

TServerView::TServerView()
    : loadAdapter(std::make_unique<DllCom>()), changeAdapter(std::make_unique<DllCom>()),
      loadRequest(std::make_unique<TEngineQuery>()), changeRequest(std::make_unique<TEngineQuery>()),
      rows(std::make_unique<TEngineRecordset>())
{
    loadRequest->SetAdapter(loadAdapter.get());
    changeRequest->SetAdapter(changeAdapter.get());
    // The timer's refreshes run unseen.
    changeAdapter->SetBusyCursorShown(false);
    ServerViews.push_back(this);
}

TServerView::~TServerView()
{
    ServerViews.erase(std::remove(ServerViews.begin(), ServerViews.end(), this), ServerViews.end());
    rows.reset();
    changeRequest.reset();
    loadRequest.reset();
    changeAdapter.reset();
    loadAdapter.reset();
}

void TServerView::SetAdapters(DllCom* load, DllCom* change)
{
    loadRequest->SetAdapter(load ? load : loadAdapter.get());
    changeRequest->SetAdapter(change ? change : changeAdapter.get());
}

bool TServerView::LoadInitial()
{
    if (controlMode)
        command = FormatCommand("<WIDOK TYP_AKCJI=\"KONTROLA\" NAZWA=\"%s\"><PAR>%s</PAR></WIDOK>", name,
                                XmlFragment{parameters});
    else
        command = FormatCommand("<WIDOK TYP_AKCJI=\"INIT\" NAZWA=\"%s\"><PAR>%s</PAR></WIDOK>", name,
                                SZK_LOCAL::Cdata(parameters));
    // A fresh request: the rows shown (and repainted while the command runs)
    // stay in the previous answer until the new one has come.
    auto request = std::make_unique<TEngineQuery>();
    request->SetAdapter(loadRequest->GetAdapter());
    if (!request->Execute(command, true, false))
        return false;
    rows->AttachQuery(*request);
    loadRequest = std::move(request);
    placesHeld = false;
    rows->SetSort(wxString());
    modTime.clear();
    if (!controlMode)
    {
        for (rows->First(); !rows->Eof(); rows->Next())
        {
            const wxString rowTime = rows->GetField("MODTIME");
            if (rowTime.compare(modTime) > 0)
                modTime = rowTime;
        }
    }
    return true;
}

bool TServerView::Requery()
{
    // A view never loaded (its window not filled yet) has nothing to merge.
    if (controlMode || command.empty())
        return true;
    if (rows->GetRowCount() == 0)
        return LoadInitial();

    if (changesCommand.empty() || changesModTime != modTime || changesParameters != parameters ||
        changesName != name)
    {
        changesCommand =
            FormatCommand("<WIDOK TYP_AKCJI=\"ZMIANY\" NAZWA=\"%s\" MODTIME=\"%s\"><PAR>%s</PAR></WIDOK>",
                          name, modTime, SZK_LOCAL::Cdata(parameters));
        changesName = name;
        changesModTime = modTime;
        changesParameters = parameters;
    }
    command = changesCommand;
    // A cleared request: an answer without data must not leave the previous
    // changes in place to be merged twice.
    changeRequest->Clear();
    if (!changeRequest->Execute(command, true, false))
        return false;
    // The answer is dropped once merged: it may be large.
    struct Dropped
    {
        TEngineQuery& request;
        ~Dropped() { request.Clear(); }
    } dropped{*changeRequest};
    if (!changeRequest->GetAnswer() || SZK_LOCAL::HoldsNoChanges(changeRequest->GetAnswer()))
        return true;

    // Sorted or filtered rows may have been placed anew since the last
    // merge: their places are read again.
    if (!rows->GetSortColumn().empty() || !rows->GetFilter().empty())
        placesHeld = false;
    // Rows added or deleted move the list's rows; rows changed in place
    // are repainted where they are shown.
    bool reshaped = false;
    std::vector<long> updated;
    int place = -1;
    const auto locate = [&](const wxString& key) { return Locate(key, place); };
    const auto remove = [&]
    {
        // A delete moves the rows after it: the next look-up reads them again.
        rows->DeleteRow(rows->GetPosition());
        placesHeld = false;
        reshaped = true;
    };

    bool changed = false;
    TEngineRecordset changes;
    changes.AttachQuery(*changeRequest);
    if (changes.GetRowCount() > 0)
    {
        changed = true;
        changes.SetColumnMap(rows->GetColumnMap());
        // The columns read on every row are looked up once.
        const auto column = [&](const wxString& field)
        {
            const int at = changes.GetColumnIndex(field);
            return [&changes, field, at]
            { return at > 0 ? changes.GetFieldAt(at) : changes.GetField(field); };
        };
        const auto keyOf = column("_ID");
        const auto statusOf = column("MODSTATUS");
        const auto timeOf = column("MODTIME");
        changes.First();
        if (!changes.Eof())
            modTime = timeOf();
        for (; !changes.Eof(); changes.Next())
        {
            const wxString key = keyOf();
            const bool upsert = statusOf() == "1";
            if (locate(key))
            {
                if (upsert)
                {
                    rows->CopyRowFrom(changes);
                    updated.push_back(place);
                }
                else
                    remove();
            }
            else if (upsert)
            {
                reshaped = true;
                // A delete notice for a row this view never held adds nothing.
                rows->SetCurrentRow(rows->AppendRow());
                rows->CopyRowFrom(changes);
                if (placesHeld)
                {
                    places.emplace(key, rows->GetIndexCount() - 1);
                    placesCount = rows->GetIndexCount();
                }
            }
            const wxString rowTime = timeOf();
            if (rowTime.compare(modTime) > 0)
                modTime = rowTime;
        }
    }

    // Ids removed on the server: children of the one element inside PAR.
    wxXmlNode* par = changes.GetParNode();
    wxXmlNode* removed = par ? par->GetChildren() : nullptr;
    while (removed && removed->GetType() != wxXML_ELEMENT_NODE)
        removed = removed->GetNext();
    if (removed)
    {
        for (wxXmlNode* item = removed->GetChildren(); item; item = item->GetNext())
        {
            if (item->GetType() != wxXML_ELEMENT_NODE)
                continue;
            changed = true;
            if (locate(XmlUnescape(item->GetNodeContent())))
                remove();
        }
    }

    if (changed && boundList)
    {
        // In answer order and unfiltered, a row changed in place keeps its
        // place: only those rows are drawn again, not the whole list.
        if (!reshaped && rows->GetSortColumn().empty() && rows->GetFilter().empty())
            boundList->RefreshRowsAt(updated);
        else
            boundList->Repopulate();
    }
    return true;
}

bool TServerView::Locate(const wxString& key, int& place)
{
    const int column = rows->GetColumnIndex("_ID");
    if (column == 0)
        return false;
    for (bool fresh = false;; fresh = true)
    {
        if (!placesHeld || placesCount != rows->GetIndexCount())
        {
            places.clear();
            int at = 0;
            for (rows->FirstSorted(); !rows->EofSorted(); rows->NextSorted())
                places.emplace(rows->GetFieldAt(column), at++);
            placesCount = at;
            placesHeld = true;
            fresh = true;
        }
        const auto found = places.find(key);
        if (found == places.end())
            return false;
        rows->GoTo(found->second);
        if (fresh || (!rows->Eof() && rows->GetFieldAt(column) == key))
        {
            place = found->second;
            return true;
        }
        // Rows moved since the places were read.
        placesHeld = false;
    }
}

void RefreshServerViews()
{
    // A refresh may show a message, during which a view may go away.
    const std::vector<TServerView*> views = ServerViews;
    for (TServerView* view : views)
        if (std::find(ServerViews.begin(), ServerViews.end(), view) != ServerViews.end())
            view->Requery();
}
} // namespace szk
