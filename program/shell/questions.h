// How the program's workflows ask and tell the user, whoever answers: the window with message
// boxes and file dialogs, varnelctl from its options or on the terminal, tests from a script.
// Every workflow of the program core that asks or tells takes this one interface.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varnel::program {

enum class Answer { Yes, No, Cancel };

// A file the user is asked for: one to open (it must exist) or one to save (the user is asked
// before a file is replaced).
struct FileQuestion {
    enum class Purpose { Open, Save } purpose = Purpose::Open;
    std::u16string title;
    std::u16string typeName;         // "Ostrel Varnel Data file"
    std::u16string pattern;          // "*.VPD"; its extension is added to a name without one
    std::filesystem::path proposed;  // the folder to start in and the name to propose
};

class Questions {
  public:
    virtual ~Questions() = default;

    // A question with Yes and No; true only for Yes. An empty caption stands for the program's
    // name.
    virtual bool AskYesNo(const std::u16string& text, const std::u16string& caption) = 0;
    // A question with Yes, No and Cancel.
    virtual Answer AskYesNoCancel(const std::u16string& text, const std::u16string& caption) = 0;
    virtual void Tell(const std::u16string& text) = 0;
    // The file the user chose, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> ChooseFile(const FileQuestion& question) = 0;
};

}  // namespace varnel::program
