// The three data-file lookups over arbitrary file contents and file names, run
// by the real handlers on a real program folder: the extension note, the
// system-file note and the type box's list. Each result is checked against the
// file as its rules read it: cut at the first NUL or 0x1A, lines split at CR LF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "data/data_files.h"
#include "explain/extension_notes.h"
#include "explain/system_file_notes.h"
#include "fuzz_check.h"
#include "primitives/codepage.h"
#include "primitives/files.h"
#include "primitives/text.h"
#include "support/temp_drives.h"

namespace {

using prim::Text;

class Plain : public virtual app::Control {
  public:
    bool Visible() const override { return visible_; }
    void SetVisible(bool v) override { visible_ = v; }
    bool Disabled() const override { return disabled_; }
    void SetDisabled(bool d) override { disabled_ = d; }
    void SetFocus() override {}

  private:
    bool visible_ = true, disabled_ = false;
};

class Edit : public app::EditBox, public Plain {
  public:
    Text Content() const override { return text_; }
    void SetContent(const Text& t) override { text_ = t; }
    void SetSelectionStart(int) override {}
    void AppendText(const Text& t) override { text_ += t; }

  private:
    Text text_;
};

class Status : public app::StatusBar, public Plain {
  public:
    void SetText(int part, const Text& t) override { parts_[part & 1] = t; }
    Text PartText(int part) const override { return parts_[part & 1]; }
    int PartWidth(int) const override { return 100; }
    void SetPartWidth(int, int) override {}

  private:
    Text parts_[2];
};

class Combo : public app::ComboBox, public Plain {
  public:
    Text Content() const override { return {}; }
    void Clear() override { items.clear(); }
    int AddItem(const Text& t, int) override {
        items.push_back(t);
        return static_cast<int>(items.size()) - 1;
    }
    int ItemCount() const override { return static_cast<int>(items.size()); }
    Text ItemText(int i) const override {
        return i >= 0 && i < ItemCount() ? items[static_cast<std::size_t>(i)] : Text();
    }
    std::vector<Text> items;
};

// A file's text as the program reads it: up to the first NUL or 0x1A that
// starts a character, or the lead byte of a character whose second byte is NUL.
std::string_view Cut(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0' || bytes[i] == '\x1a')
            return bytes.substr(0, i);
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\0')
                return bytes.substr(0, i);
            ++i;
        }
    }
    return bytes;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

struct Program {
    testsupport::TempDrives drives;
    Edit notes;
    Status status;
    Plain addButton;
    Combo types;
    app::MainWindow w;

    Program() {
        w.编辑框说明 = &notes;
        w.状态条1 = &status;
        w.按钮加入后缀 = &addButton;
        w.组合框1 = &types;
    }
    void Put(data::DataFile f, std::string_view bytes) {
        testsupport::TempDrives::Write(
            drives.Native('C', "app/" + prim::TextToUtf8(data::FileName(f))), bytes);
    }
};

Program& TheProgram() {
    static Program* program = new Program;  // lives as long as the fuzzer
    return *program;
}

}  // namespace

// Input: which lookup, the length of the chosen name, the name, the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    Program& p = TheProgram();
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t m = std::min<std::size_t>(data[1] % 32, rest.size());
    const std::string_view name = rest.substr(0, m), file = rest.substr(m);
    const prim::TextList lines = prim::SplitText(Cut(file), "\r\n");
    p.w.state.selectedFileName = Text(name);
    p.notes.SetContent("");

    switch (data[0] % 3) {
        case 0: {
            p.Put(data::DataFile::ExtensionNotes, file);
            const int f = prim::OpenFile(prim::ConcatText(
                {prim::RunDirectory(), data::SlashLiteral(data::DataFile::ExtensionNotes)}));
            p.w.state.notesText = prim::ReadAllText(f);
            prim::CloseFile(f);
            FUZZ_CHECK(p.w.state.notesText == Cut(file), "the notes file as read");
            p.addButton.SetDisabled(false);
            explain::OnFileBoxDoubleClick(p.w);
            const Text shown = p.notes.Content();
            if (prim::SplitText(name, ".").size() <= 1) {
                FUZZ_CHECK(shown == prim::U8("这个文件没有后缀"), "a name without an extension");
            } else if (p.addButton.Disabled()) {
                // A note was found: a header line of the file, and the line after it.
                // The header is told by the lines as split, not by the first CR LF
                // bytes of the note: a lead byte before CR takes CR as its second byte.
                bool fromFile = false, ownExtension = false;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    if (!StartsWith(lines[i], ".") ||
                        (shown != lines[i] &&
                         (i + 1 >= lines.size() || shown != lines[i] + "\r\n" + lines[i + 1])))
                        continue;
                    fromFile = true;
                    ownExtension =
                        ownExtension || prim::CompareText(prim::SplitText(lines[i], ".").back(),
                                                          p.w.state.selectedExtension, false) == 0;
                }
                FUZZ_CHECK(fromFile, "the note shown is not the file's");
                FUZZ_CHECK(ownExtension, "the note is another extension's");
            } else {
                FUZZ_CHECK(shown.size() > prim::RunDirectory().size() &&
                               shown.substr(shown.size() - prim::RunDirectory().size() - 1) ==
                                   prim::RunDirectory() + "\\",
                           "the no-note text does not end in the program's folder");
            }
            break;
        }
        case 1: {
            p.Put(data::DataFile::SystemFileNotes, file);
            explain::OnSystemFileNotesClicked(p.w);
            if (name.empty())
                break;
            const Text* first = nullptr;
            for (const Text& line : lines)
                if (!first && prim::FindText(line, name, 1, true) > 0)
                    first = &line;
            FUZZ_CHECK(p.notes.Content() == (first ? *first : prim::U8("这文件没有记录入库")),
                       "system-file note");
            FUZZ_CHECK(p.status.PartText(1) == prim::U8("搜索完成"), "status after the lookup");
            break;
        }
        case 2:
            p.Put(data::DataFile::ExtensionList, file);
            explain::OnExtensionComboPopup(p.w);
            FUZZ_CHECK(p.types.items == lines, "the type box's list");
            break;
    }
    return 0;
}
