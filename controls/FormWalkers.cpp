/*
 * Moves values between a window's controls and a query, a row, XML or a field map, and lists them
 * with captions as the user sees them. The bound wxXml controls are reached through a visitor:
 * each public function fills its six handlers, and the walk calls the one that fits each control.
 * ShownControlValues goes another way, testing for the toolkit's general classes, so it also lists
 * grids, radio buttons and unbound inputs. Captions come from the labels laid out or made near a
 * control, with wider and wider searches when the nearest place has none.
 */
#include "controls/FormWalkers.h"

#include "controls/SessionDatePicker.h"
#include "controls/wxMaskedTextCtrl.h"

#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The toolkit's default name of a combo box: such a combo has no field.
const char FormWalkersDefaultComboName[] = "comboBox";

// The label laid out just before the window in its sizer, or null.
wxStaticText* LabelBefore(wxWindow* window)
{
    wxSizer* sizer = window->GetContainingSizer();
    if (!sizer)
        return nullptr;
    wxStaticText* before = nullptr;
    for (wxSizerItem* item : sizer->GetChildren())
    {
        // The label must be the item directly before the window; with anything else there, before
        // is null and so is the result.
        if (item->GetWindow() == window)
            return before;
        // A spacer, a nested sizer or another control clears the label found earlier, so a label
        // that belongs to a neighbour is not taken.
        before = item->IsWindow() ? wxDynamicCast(item->GetWindow(), wxStaticText) : nullptr;
    }
    return nullptr;
}

// A control's caption: the label laid out just before it in its sizer
// (a label may be made after its control), else the nearest label made
// before it; a control alone in a frame of its own takes the label laid
// out before the frame.
wxString FormWalkersCaption(wxWindow* c)
{
    if (wxStaticText* label = LabelBefore(c))
        return label->GetLabelText().Strip(wxString::both);
    // Siblings stand in the order they were made, so this walks back to the nearest earlier label,
    // whatever the layout.
    for (wxWindow* w = c->GetPrevSibling(); w; w = w->GetPrevSibling())
        if (auto* label = wxDynamicCast(w, wxStaticText))
            return label->GetLabelText().Strip(wxString::both);
    // The frame must hold this control alone: with two controls in it, the label before the frame
    // could not be told to belong to either.
    if (wxWindow* frame = c->GetParent(); frame && !frame->IsTopLevel() && frame->GetChildren().size() == 1)
        if (wxStaticText* label = LabelBefore(frame))
            return label->GetLabelText().Strip(wxString::both);
    return {};
}

// Visitor of the bound controls, in the fixed order of the class tests.
struct FormWalkersVisitor
{
    std::function<void(wxXmlTextCtrl*)> text;
    std::function<void(wxXmlMaskedTextCtrl*)> masked;
    std::function<void(wxXmlComboBox*)> combo;
    std::function<void(wxXmlBoolComboBox*)> boolCombo;
    std::function<void(wxXmlCheckBox*)> check;
    std::function<void(wxXmlDatePickerCtrl*)> date;
};

// Calls at most one handler, that of the first class that fits; other windows are passed over. A
// handler is called without a test for being set, and an empty std::function throws, so a caller
// must fill all six.
void Visit(wxWindow* window, const FormWalkersVisitor& v)
{
    if (auto* c = wxDynamicCast(window, wxXmlTextCtrl))
        v.text(c);
    else if (auto* c = wxDynamicCast(window, wxXmlMaskedTextCtrl))
        v.masked(c);
    else if (auto* c = wxDynamicCast(window, wxXmlComboBox))
        v.combo(c);
    else if (auto* c = wxDynamicCast(window, wxXmlBoolComboBox))
        v.boolCombo(c);
    else if (auto* c = wxDynamicCast(window, wxXmlCheckBox))
        v.check(c);
    else if (auto* c = wxDynamicCast(window, wxXmlDatePickerCtrl))
        v.date(c);
}

// Goes depth first, each window before its own children, and visits neither the parent given nor,
// for a null parent, anything. It descends into bound controls as well.
void FormWalkersWalk(wxWindow* parent, const FormWalkersVisitor& v)
{
    if (!parent)
        return;
    for (wxWindow* child : parent->GetChildren())
    {
        Visit(child, v);
        FormWalkersWalk(child, v);
    }
}
// The label laid out just before the item that holds c, at the deepest
// level of the sizer tree that has one.
bool SizerHolds(wxSizer* sizer, wxWindow* c)
{
    // Looks through nested sizers only, not into the windows they hold: a control inside a panel
    // is not found from the sizer that holds the panel.
    for (wxSizerItem* item : sizer->GetChildren())
    {
        if (item->GetWindow() == c || (item->GetSizer() && SizerHolds(item->GetSizer(), c)))
            return true;
    }
    return false;
}

// Returns false both when the sizer does not hold c and when it does but no label precedes it. In
// a row of the label "Name" and a nested sizer holding c and a button, the inner call finds c with
// no label before it and returns false; the outer call then still has "Name" and gives that as the
// caption.
bool SizerCaption(wxSizer* sizer, wxWindow* c, wxString& caption)
{
    wxStaticText* before = nullptr;
    for (wxSizerItem* item : sizer->GetChildren())
    {
        if (item->GetWindow() == c || (item->GetSizer() && SizerHolds(item->GetSizer(), c)))
        {
            if (item->GetSizer() && SizerCaption(item->GetSizer(), c, caption))
                return true;
            if (!before)
                return false;
            caption = before->GetLabelText().Strip(wxString::both);
            return true;
        }
        // A window that is no label clears the one remembered, and so does a nested sizer without
        // c, since the label was theirs. A spacer leaves it, unlike in LabelBefore.
        if (item->IsWindow())
            before = wxDynamicCast(item->GetWindow(), wxStaticText);
        else if (item->IsSizer())
            before = nullptr;
    }
    return false;
}

// The caption of any input control: its label in the layout, else the
// label of the box around it.
wxString ShownCaption(wxWindow* c)
{
    wxString caption;
    // The sizer that lays c out may belong to a window further up than its parent, as when c is a
    // child of a static box whose sizer is set on the panel. The top-level window's sizer is still
    // tried, then the climb ends.
    for (wxWindow* w = c->GetParent(); w; w = w->IsTopLevel() ? nullptr : w->GetParent())
    {
        if (w->GetSizer() && SizerCaption(w->GetSizer(), c, caption))
            return caption;
    }
    caption = FormWalkersCaption(c);
    if (!caption.empty())
        return caption;
    // The nearest box with a text wins; boxes without one are passed over on the way up.
    for (wxWindow* w = c->GetParent(); w && !w->IsTopLevel(); w = w->GetParent())
    {
        if (auto* box = wxDynamicCast(w, wxStaticBox); box && !box->GetLabelText().empty())
            return box->GetLabelText().Strip(wxString::both);
    }
    return {};
}

wxString YesNo(bool value)
{
    return value ? _("Tak") : _("Nie");
}

// Appends the values in child order. Only windows of no known class are descended into, so the
// inner parts of a recognised control are not listed a second time. The order of the tests matters
// where a control fits several classes: the masked test stands before the plain text one so that
// the entered text is taken.
void ShownControls(wxWindow* parent, std::vector<TShownValue>& out, std::size_t& controls)
{
    for (wxWindow* c : parent->GetChildren())
    {
        // Dialogs and frames opened from this window are among its children too, but their
        // controls are not part of this form.
        if (c->IsTopLevel())
            continue;
        // The running number keeps names apart when several controls share one: two named "text"
        // become "0:text" and "1:text". The count is passed by reference through the recursion, so
        // it goes on across panels; grid cells do not use it.
        const auto add = [&](const wxString& caption, const wxString& text) {
            out.push_back({wxString::Format("%zu:%s", controls++, c->GetName()), caption, text});
        };
        // Takes the caption from the layout first, then the control's own text, then its name, so
        // the result is empty only if all three are.
        const auto captioned = [&](const wxString& own)
        {
            const wxString caption = ShownCaption(c);
            return caption.empty() ? (own.empty() ? c->GetName() : own) : caption;
        };
        if (auto* grid = dynamic_cast<wxGrid*>(c))
        {
            for (int row = 0; row < grid->GetNumberRows(); ++row)
                for (int col = 0; col < grid->GetNumberCols(); ++col)
                {
                    // Keyed by its labels: rows read again may come in another number.
                    // A row without its label shown is named by its first cell.
                    const wxString rowCaption = grid->GetRowLabelSize() > 0 || col == 0
                                                    ? grid->GetRowLabelValue(row)
                                                    : grid->GetCellValue(row, 0);
                    // With row labels hidden and a first cell of "A", the cell under "Date" in a
                    // later column gets "A, Date". Column 0 keeps the row's label value, or else
                    // its own content would be its caption and a change of it would change its
                    // key.
                    const wxString caption = rowCaption + L", " + grid->GetColLabelValue(col);
                    out.push_back({grid->GetName() + L":" + caption, caption, grid->GetCellValue(row, col)});
                }
        }
        else if (auto* date = dynamic_cast<wxDatePickerCtrlBase*>(c))
        {
            // The text shown in the picker's edit field comes first, then the bound picker's XML
            // value, then the ISO date; an invalid date gives an empty text. Both casts may give
            // null, which passes the choice on to the next source.
            auto* picker = dynamic_cast<wxXmlDatePickerCtrl*>(c);
            wxTextCtrl* text = nullptr;
            if (auto* session = dynamic_cast<SessionDatePicker*>(c))
                text = session->GetTextCtrl();
            const wxDateTime value = date->GetValue();
            add(captioned({}), text              ? text->GetValue()
                               : picker          ? picker->GetXmlValue()
                               : value.IsValid() ? value.FormatISODate()
                                                 : wxString());
        }
        else if (auto* masked = dynamic_cast<wxMaskedTextCtrl*>(c))
            add(captioned({}), masked->GetEnteredText());
        else if (auto* text = dynamic_cast<wxTextCtrl*>(c))
        {
            // A password field is left out altogether: it gets no entry and uses no number.
            if (!text->HasFlag(wxTE_PASSWORD))
                add(captioned({}), text->GetValue());
        }
        else if (auto* combo = dynamic_cast<wxComboBox*>(c))
            add(captioned({}), combo->GetValue());
        else if (auto* choice = dynamic_cast<wxChoice*>(c))
            add(captioned({}), choice->GetStringSelection());
        else if (auto* check = dynamic_cast<wxCheckBox*>(c))
        {
            // The box's own text is its caption; only a box without one is named from the layout,
            // for instance by a label on its left.
            const wxString own = check->GetLabelText().Strip(wxString::both);
            add(own.empty() ? captioned({}) : own, YesNo(check->GetValue()));
        }
        else if (auto* radio = dynamic_cast<wxRadioButton*>(c))
            add(radio->GetLabelText().Strip(wxString::both), YesNo(radio->GetValue()));
        else if (auto* box = dynamic_cast<wxRadioBox*>(c))
            add(box->GetLabelText().empty() ? captioned({}) : box->GetLabelText().Strip(wxString::both),
                box->GetStringSelection());
        else if (auto* spin = dynamic_cast<wxSpinCtrl*>(c))
            add(captioned({}), wxString::Format("%d", spin->GetValue()));
        else
            ShownControls(c, out, controls);
    }
}
} // namespace SZK_LOCAL
} // namespace

// Only hands the same query to each bound control; the reading is done by the control's
// XmlFieldLoad.
void LoadFormFromAnswer(wxWindow* parent, const TEngineQuery& query)
{
    SZK_LOCAL::FormWalkersVisitor v;
    v.text = [&](wxXmlTextCtrl* c) { c->XmlFieldLoad(query); };
    v.masked = [&](wxXmlMaskedTextCtrl* c) { c->XmlFieldLoad(query); };
    v.combo = [&](wxXmlComboBox* c) { c->XmlFieldLoad(query); };
    v.boolCombo = [&](wxXmlBoolComboBox* c) { c->XmlFieldLoad(query); };
    v.check = [&](wxXmlCheckBox* c) { c->XmlFieldLoad(query); };
    v.date = [&](wxXmlDatePickerCtrl* c) { c->XmlFieldLoad(query); };
    SZK_LOCAL::FormWalkersWalk(parent, v);
}

// Writes the fields of the row into the controls whose names match them. The handlers share one
// value buffer, held by reference, and use it only after field has returned true; the walk ends
// before this function does, so the references stay valid.
void LoadFormFromRow(wxWindow* parent, TEngineRecordset& recordset)
{
    // The row's cell of the control's field, or nothing for a control
    // without a name.
    auto field = [&recordset](wxWindow* c, wxString& value)
    {
        const wxString name = c->GetName();
        if (name.empty())
            return false;
        value = recordset.GetField(name, TFieldNameKind::Original);
        return true;
    };
    SZK_LOCAL::FormWalkersVisitor v;
    wxString value;
    v.text = [&](wxXmlTextCtrl* c)
    {
        if (field(c, value))
            c->SetValue(value);
    };
    v.masked = [&](wxXmlMaskedTextCtrl* c)
    {
        if (field(c, value))
            c->SetValue(value);
    };
    v.combo = [&](wxXmlComboBox* c)
    {
        // The name is tested first, so no field is asked for on behalf of a combo with the default
        // name. The cell holds an id here, not the text shown.
        if (c->GetName() != SZK_LOCAL::FormWalkersDefaultComboName && field(c, value))
            c->SelectId(StrToLong(value));
    };
    v.boolCombo = [&](wxXmlBoolComboBox* c)
    {
        if (field(c, value))
            c->SetValueText(value);
    };
    v.check = [&](wxXmlCheckBox* c)
    {
        // Any number other than 0 ticks the box.
        if (field(c, value))
            c->SetValue(StrToLongOrZero(value) != 0);
    };
    v.date = [&](wxXmlDatePickerCtrl* c)
    {
        if (field(c, value))
            c->SetValueText(value);
    };
    SZK_LOCAL::FormWalkersWalk(parent, v);
}

// Returns the pieces of the bound controls in walk order, or an empty string for a null parent.
// The parent's own value is not included.
wxString FormToXml(wxWindow* parent, bool fieldForm)
{
    wxString result;
    if (!parent)
        return result;
    SZK_LOCAL::FormWalkersVisitor v;
    v.text = [&](wxXmlTextCtrl* c) { result += c->XmlFieldToXml(fieldForm); };
    v.masked = [&](wxXmlMaskedTextCtrl* c) { result += c->XmlFieldToXml(fieldForm); };
    v.combo = [&](wxXmlComboBox* c)
    {
        if (c->GetName() != SZK_LOCAL::FormWalkersDefaultComboName)
            result += c->XmlFieldToXml(fieldForm);
    };
    v.boolCombo = [&](wxXmlBoolComboBox* c) { result += c->XmlFieldToXml(fieldForm); };
    v.check = [&](wxXmlCheckBox* c) { result += c->XmlFieldToXml(fieldForm); };
    v.date = [&](wxXmlDatePickerCtrl* c) { result += c->XmlFieldToXml(fieldForm); };
    // Recurses by itself instead of using FormWalkersWalk, because a space follows every child,
    // bound or not. Two childless windows, the first giving X and the second unbound, make X and
    // two spaces. Each nested call has its own result, which is appended here.
    for (wxWindow* child : parent->GetChildren())
    {
        SZK_LOCAL::Visit(child, v);
        result += ' ';
        result += FormToXml(child, fieldForm);
    }
    return result;
}

// Adds to the map without clearing it, so entries under other names stay. Values are keyed by
// control name: of two controls with the same name, the one walked later leaves its value. Combos
// give their shown text here, not the id that LoadFormFromRow selects by.
void FormToRecord(wxWindow* parent, TFieldMap& map)
{
    SZK_LOCAL::FormWalkersVisitor v;
    v.text = [&](wxXmlTextCtrl* c) { map[c->GetName()] = c->GetValue(); };
    v.masked = [&](wxXmlMaskedTextCtrl* c) { map[c->GetName()] = c->GetEnteredText(); };
    v.combo = [&](wxXmlComboBox* c) { map[c->GetName()] = c->GetValue(); };
    v.boolCombo = [&](wxXmlBoolComboBox* c)
    {
        // State 1 is stored as "1" and 0 as "0"; any other state becomes an empty text, which
        // keeps it apart from a plain no.
        const int state = c->GetState();
        map[c->GetName()] = state == 1 ? "1" : state == 0 ? "0" : "";
    };
    v.check = [&](wxXmlCheckBox* c) { map[c->GetName()] = c->GetValue() ? "1" : "0"; };
    v.date = [&](wxXmlDatePickerCtrl* c) { map[c->GetName()] = c->GetXmlValue(); };
    SZK_LOCAL::FormWalkersWalk(parent, v);
}

// Lists the bound controls only, in walk order, with texts as shown rather than as stored: a tick
// is a word and a date is what its edit field holds, where it has one.
std::vector<TShownValue> FormShownValues(wxWindow* parent)
{
    std::vector<TShownValue> out;
    auto add = [&out](wxWindow* c, const wxString& text)
    {
        // A control without a field name, or a combo still under the default one, gets no entry.
        if (c->GetName().empty() || c->GetName() == SZK_LOCAL::FormWalkersDefaultComboName)
            return;
        const wxString caption = SZK_LOCAL::FormWalkersCaption(c);
        out.push_back({c->GetName(), caption.empty() ? c->GetName() : caption, text});
    };
    SZK_LOCAL::FormWalkersVisitor v;
    v.text = [&](wxXmlTextCtrl* c) { add(c, c->GetValue()); };
    v.masked = [&](wxXmlMaskedTextCtrl* c) { add(c, c->GetEnteredText()); };
    v.combo = [&](wxXmlComboBox* c) { add(c, c->GetValue()); };
    v.boolCombo = [&](wxXmlBoolComboBox* c) { add(c, c->GetValue()); };
    v.check = [&](wxXmlCheckBox* c) { add(c, c->GetValue() ? _("Tak") : _("Nie")); };
    v.date = [&](wxXmlDatePickerCtrl* c)
    { add(c, c->GetTextCtrl() ? c->GetTextCtrl()->GetValue() : c->GetXmlValue()); };
    SZK_LOCAL::FormWalkersWalk(parent, v);
    return out;
}
// The numbering starts at 0 in each call, so two calls on a form whose controls are unchanged give
// a control the same name and their lists can be matched. A null parent gives an empty list.
std::vector<TShownValue> ShownControlValues(wxWindow* parent)
{
    std::vector<TShownValue> out;
    std::size_t controls = 0;
    if (parent)
        SZK_LOCAL::ShownControls(parent, out, controls);
    return out;
}
} // namespace szk
