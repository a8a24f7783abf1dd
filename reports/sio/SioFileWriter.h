// Fills an existing file of the state education information system (SIO)
// from the data of an SIO report (its DANE element): the pupil tables of
// each recruitment, or the teaching staff. The file is read as its
// declaration says it is written, in parts (only the elements filled are
// held), and copied with just those changed: its comments, document type,
// entity references and layout stay. It is written back in one step (a
// temporary file in its folder, renamed over it, removed on a failure and,
// left by an export that was killed, at the next one); any failure leaves
// the file as it was.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class SioFileWriter
{
public:
    // The report data: the text of the DANE element, UTF-8.
    explicit SioFileWriter(std::string reportData);

    // Loads the file and checks it against the pupils' report; with true the
    // professions of the file (its idZawodu texts in file order).
    bool CheckPupilFile(const wxString& path, std::vector<std::string>& professions);
    // Fills the pupil tables; professionIds: empty, one id, or ids joined by
    // ",". False with GetError().
    bool ExportPupils(const wxString& path, const std::string& professionIds);
    // Brings the teaching staff of the file in line with the report.
    bool ExportTeachers(const wxString& path);
    // The report's teachers the last ExportTeachers could not write: without
    // a PESEL a teacher has no row of the file to match.
    int GetTeachersWithoutPesel() const { return teachersWithoutPesel; }

    // Told the share of the file's work done (0 to 1) while an export or a
    // check reads and writes the file; false from it stops the work before
    // the file is replaced (the file as it was, no temporary left).
    using Progress = std::function<bool(double done)>;
    void SetProgress(Progress callback) { progress = std::move(callback); }
    // Whether the last export was stopped by the progress callback.
    bool WasCancelled() const { return cancelled; }

    // Whether the report was made per profession (DANE's ZAWODY is "1").
    bool IsPerProfession() const;
    const wxString& GetError() const { return error; }

    // The report's data element with everything below it as UTF-8 text (the
    // constructor's argument), written in one pass over the answer.
    static std::string DataText(const wxXmlNode* data);

    // The value written for a teacher's column: the sex as "k"/"m", the
    // promotion grade as its code, any other column unchanged.
    static std::string ConvertTeacherValue(const std::string& column, const std::string& text);

private:
    std::string reportData;
    wxString error;
    Progress progress;
    bool cancelled = false;
    int teachersWithoutPesel = 0;
};
} // namespace szk
