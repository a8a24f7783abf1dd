#include "controls/MeasuredSizeStore.h"
#include "controls/MeasuredCaption.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

using namespace szk;

namespace
{
// Keys as the captions make them: a font, a style and texts with line ends,
// backslashes and Polish letters.
const wxString kKeys[] = {
    "caption\nSans 10\n1\nNazwisko",
    wxString::FromUTF8("caption\nSans 10\n1\nŚcieżka\\n zażółć"),
    "label\nSans Bold 9\n____\n\\",
    "control\nSans 10\nenrolment type list",
};

class MeasuredSizeStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { path = wxFileName::CreateTempFileName("szk-measured"); }
    void TearDown() override { wxRemoveFile(path); }

    // The file's bytes, whole.
    std::string Bytes() const
    {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Overwrite(const std::string& bytes) const
    {
        std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << bytes;
    }
    void WriteFour(const std::string& stamp) const
    {
        MeasuredSizeStore store(path, stamp);
        for (size_t i = 0; i < std::size(kKeys); ++i)
            store.Keep(kKeys[i], wxSize(10 + int(i), 20 + int(i)));
        store.Write();
    }

    wxString path;
};
} // namespace

// What was kept comes back from the file under the same stamp, every key as
// it was (line ends and backslashes in it included).
TEST_F(MeasuredSizeStoreTest, SizesKeptAreReadBackWhileTheStampHolds)
{
    WriteFour("stamp 1\nfonts 2\n");
    MeasuredSizeStore read(path, "stamp 1\nfonts 2\n");
    for (size_t i = 0; i < std::size(kKeys); ++i)
    {
        wxSize size;
        ASSERT_TRUE(read.Find(kKeys[i], size)) << kKeys[i];
        EXPECT_EQ(wxSize(10 + int(i), 20 + int(i)), size);
    }
    EXPECT_TRUE(read.FromFile());
    wxSize size;
    EXPECT_FALSE(read.Find("caption\nSans 10\n1\nImię", size));
    // The same sizes write the same bytes, and no text shown in a window (a
    // name in a list) is among them.
    const std::string first = Bytes();
    EXPECT_EQ(std::string::npos, first.find("Nazwisko"));
    EXPECT_EQ(std::string::npos, first.find("enrolment"));
    read.Write();
    EXPECT_EQ(first, Bytes());
}

// Another stamp (a font installed, another theme) or a damaged file: nothing
// is taken from it, everything is measured again and the file written anew.
TEST_F(MeasuredSizeStoreTest, AnotherStampOrADamagedFileGivesNoSize)
{
    WriteFour("stamp 1\n");
    const std::string good = Bytes();
    const std::string damaged[] = {
        good.substr(0, good.size() - 3),                  // cut in its last line
        good.substr(0, good.find('\n')) + "\n999\nstamp", // the stamp's length beyond the end
        good + "12 13 bad\\escape\n",                     // an escape that is none
        "szk-measured-sizes 0\n" + good.substr(good.find('\n') + 1),
    };
    {
        MeasuredSizeStore other(path, "stamp 2\n");
        wxSize size;
        EXPECT_FALSE(other.Find(kKeys[0], size));
        EXPECT_FALSE(other.FromFile());
    }
    for (const std::string& bytes : damaged)
    {
        Overwrite(bytes);
        MeasuredSizeStore read(path, "stamp 1\n");
        wxSize size;
        EXPECT_FALSE(read.Find(kKeys[0], size)) << bytes;
        read.Keep(kKeys[1], wxSize(3, 4));
        read.Write();
        MeasuredSizeStore again(path, "stamp 1\n");
        EXPECT_TRUE(again.Find(kKeys[1], size));
        EXPECT_EQ(wxSize(3, 4), size);
    }
}

// The stamp is the same from one call to the next (the file would never be
// used otherwise); a write put off to the idle moment is done.
TEST_F(MeasuredSizeStoreTest, StampIsStableAndAPutOffWriteHappens)
{
    EXPECT_EQ(MeasuredSizeStore::CurrentStamp(), MeasuredSizeStore::CurrentStamp());
    EXPECT_NE(std::string::npos, MeasuredSizeStore::CurrentStamp().find("gtk-font-name"));
    wxRemoveFile(path);
    {
        MeasuredSizeStore store(path, "stamp\n");
        store.Keep(kKeys[0], wxSize(5, 6));
        wxTheApp->ProcessPendingEvents();
        EXPECT_TRUE(wxFileExists(path));
    }
    // One gone before its idle moment writes as it goes.
    wxRemoveFile(path);
    {
        MeasuredSizeStore store(path, "stamp\n");
        store.Keep(kKeys[0], wxSize(5, 6));
    }
    wxTheApp->ProcessPendingEvents();
    MeasuredSizeStore read(path, "stamp\n");
    wxSize size;
    EXPECT_TRUE(read.Find(kKeys[0], size));
}

// A caption and a label made from the sizes kept are as large as the
// toolkit measures them.
TEST(MeasuredCaption, MadeFromTheKeptSizeAsLargeAsMeasured)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Podpisy");
    auto* panel = new wxPanel(frame);
    const wxString texts[] = {wxString::FromUTF8("Planowany termin zakończenia nauki"), "Numer albumu",
                              wxString::FromUTF8("Ścieżka")};
    for (const wxString& text : texts)
    {
        auto* plain = new wxStaticText(panel, wxID_ANY, text);
        for (int round = 0; round < 2; ++round)
        {
            EXPECT_EQ(plain->GetBestSize(), NewMeasuredCaption(panel, text)->GetSize()) << text;
            wxStaticText* label = NewMeasuredLabel(panel, text);
            EXPECT_EQ(plain->GetBestSize(), label->GetBestSize()) << text;
            // A label fits the text it is given later.
            label->SetLabel(text + text);
            EXPECT_GT(label->GetBestSize().x, plain->GetBestSize().x) << text;
        }
    }
    frame->Destroy();
}
