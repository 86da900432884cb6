// VARNELKEYPAD: one instance per user, the library's Qt host, the program's executable recorded
// for outside tools, then the window and the tray until Exit.
#include <QApplication>

#include "command_line.h"
#include "keypad_shell.h"
#include "program_identity.h"
#include "program_settings.h"
#include "program_style.h"
#include "qt_lumo_host.h"
#include "shell_log.h"
#include "single_instance.h"

namespace program = varnel::program;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString name = QString::fromStdU16String(program::kProgramName);
    QApplication::setOrganizationName(name);
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(
        QString::fromStdU16String(program::VersionText(program::kProgramVersion)));
    // The program ends by Exit alone: a message box closed while the window is out of sight must
    // not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The application takes the style and deletes it as it ends.
    QApplication::setStyle(new program::ProgramStyle);

    program::SingleInstance instance(program::SingleInstance::UserSocketPath());
    if (instance.Take() == program::SingleInstance::Claim::Another) {
        qCInfo(lcShell) << "already running: asked it to show its window";
        return 0;
    }

    program::QtLumoHost host;
    SetLumoHost(&host);

    program::ProgramSettings settings;
    if (!settings.RecordExecuteFile(QApplication::applicationFilePath().toStdString())) {
        qCWarning(lcShell) << "ExecuteFile not recorded";
    }

    const bool hidden = program::StartsHidden(QApplication::arguments().mid(1));
    int status = 0;
    {
        program::KeypadShell shell(host, hidden ? program::KeypadShell::Start::Hidden
                                                : program::KeypadShell::Start::Shown);
        QObject::connect(&instance, &program::SingleInstance::showRequested, &shell, [&shell] {
            qCInfo(lcShell) << "another start asked for the window";
            shell.Show();
        });
        status = QApplication::exec();
    }
    SetLumoHost(nullptr);
    return status;
}
