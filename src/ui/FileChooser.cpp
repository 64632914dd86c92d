#include "FileChooser.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

QString ChooseExistingFile(QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(QStringLiteral("odlgZarvelingtop"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt gives the columns of the detail view fixed widths, too narrow for a size, a type or a
    // date ("HT…nt") however wide the list: each folder's columns fit what it holds instead, and
    // the user can still widen them.
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (model != nullptr && details != nullptr) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, details, [details] {
            for (int column = 1; column < details->header()->count(); ++column) {
                details->resizeColumnToContents(column);
            }
        });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}
