// The program block: the direction from the first parameter, the start-up
// in order, the message loop.

#include <QApplication>

#include "untProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TProgram program(ProgramOptionsFromArguments(QApplication::arguments()));
    return program.Run();
}
