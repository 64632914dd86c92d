#include "FileChooser.h"

#include <QFileDialog>

QString ChooseExistingFile(QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(QStringLiteral("odlgZarvelingtop"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}
