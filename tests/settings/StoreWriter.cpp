// StoreWriter NAME ROUNDS: starts like a copy of the program named NAME, ROUNDS times over:
// writes the start-up records with Path "/NAME/" and one value of its own per round, under
// Software\Drovanta\Proef\NAME\ as RondeN = N.

#include <QString>
#include <cstdlib>

#include "StartupRecords.h"
#include "dvReg.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const int rounds = std::atoi(argv[2]);
    for (int round = 0; round < rounds; ++round) {
        WriteStartupRecords((u'/' + name + u'/').toStdString());
        dvReg::TRegWrite().Write(dvReg::RootKey::CurrentUser, "Software\\Drovanta\\Proef\\",
                                 name.toStdString(), "Ronde" + std::to_string(round),
                                 std::to_string(round));
    }
    return 0;
}
