/*
 * Builds the Options page for running and packaging the mod, fills it from RunSettings and writes
 * the fields back in apply. A field left empty stays empty in the settings; showDefaults works out
 * what it stands for and shows that as placeholder text. Since one default rests on another, a
 * change of base path, base game, home path or mod name works them out afresh. The widgets belong
 * to the page made by createPage and are watched through QPointer, which turns null when they are
 * destroyed.
 */
#include "run/RunOptionsPage.h"

#include "platform/Dialogs.h"
#include "platform/ExecutableFilter.h"
#include "run/EngineDefaults.h"
#include "run/EngineSetup.h"
#include "run/MapList.h"
#include "settings/RunSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace run {

namespace {

// Hands back the widget under its own type, so that making, naming and storing it fit in one
// expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Spaces alone count as empty, and those around a text are dropped: " baseoa " gives baseoa, "  "
// gives the fallback.
QString effective(const QString& typed, const QString& fallback) {
    return typed.trimmed().isEmpty() ? fallback : typed.trimmed();
}

// A folder field with its Browse button, which starts where the field points
// (or its greyed default) and runs chosen after filling it.
QHBoxLayout* folderRow(QLineEdit* field, const char* buttonName, const QString& title,
                       std::function<void()> chosen) {
    auto* browse =
        named(new QPushButton(QStringLiteral("Browse..."), field->parentWidget()), buttonName);
    // In a dialog a push button is an auto-default one, and Enter in a field could press Browse
    // instead of OK.
    browse->setAutoDefault(false);
    // The field is the connection's context, so the lambda's plain pointer to it is not used after
    // the field is destroyed.
    QObject::connect(browse, &QPushButton::clicked, field, [field, title, chosen] {
        platform::FileDialogRequest request;
        request.title = title;
        request.initialDir = effective(field->text(), field->placeholderText());
        const platform::FileDialogResult answer =
            platform::dialogs().chooseFolder(field->window(), request);
        if (!answer.accepted)
            return;
        field->setText(answer.paths.first());
        // setText does not send editingFinished, so the defaults that follow from this field have
        // to be refreshed by this call.
        chosen();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(browse);
    return row;
}

// A row of a layout gets no buddy of its own, so the key needs one.
void addRow(QFormLayout* form, const QString& caption, QWidget* buddy, QLayout* row) {
    auto* label = new QLabel(caption, buddy->parentWidget());
    label->setBuddy(buddy);
    form->addRow(label, row);
}

} // namespace

RunOptionsPage::RunOptionsPage(RunSettings& settings, std::function<QString()> workspacePath,
                               std::function<InstalledPlaces()> places)
    : settings(settings), workspacePath(std::move(workspacePath)), places(std::move(places)) {}

RunOptionsPage::~RunOptionsPage() = default;

QString RunOptionsPage::title() const {
    return QStringLiteral("&Run");
}

QWidget* RunOptionsPage::createPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);

    auto* engine = new QGroupBox(QStringLiteral("Engine"), page);
    auto* engineForm = new QFormLayout(engine);
    txtEngine = named(new QLineEdit(settings.engineProgram, engine), "txtEngine");
    auto* browse = named(new QPushButton(QStringLiteral("Browse..."), engine), "cmdEngineBrowse");
    browse->setAutoDefault(false);
    // Nothing is refreshed after the choice, because no other default is worked out from the
    // program.
    QObject::connect(browse, &QPushButton::clicked, txtEngine, [this] {
        const QString chosen =
            platform::browseForProgram(txtEngine->window(), QStringLiteral("Browse for Engine"));
        if (!chosen.isEmpty())
            txtEngine->setText(chosen);
    });
    auto* engineRow = new QHBoxLayout;
    engineRow->addWidget(txtEngine);
    engineRow->addWidget(browse);
    addRow(engineForm, QStringLiteral("&Program"), txtEngine, engineRow);
    const auto refresh = [this] { showDefaults(); };
    txtBasePath = named(new QLineEdit(settings.basePath, engine), "txtBasePath");
    addRow(engineForm, QStringLiteral("&Base path (fs_basepath)"), txtBasePath,
           folderRow(txtBasePath, "cmdBasePathBrowse", QStringLiteral("Browse for the Base Path"),
                     refresh));
    cboBaseGame = named(new QComboBox(engine), "cboBaseGame");
    cboBaseGame->setEditable(true);
    cboBaseGame->addItems({QStringLiteral("baseq3"), QStringLiteral("baseoa")});
    // Filling an empty combo box selects its first entry, so the saved text must be set after the
    // items. Without this an empty setting would show as baseq3 and be saved as such by apply.
    cboBaseGame->setCurrentText(settings.baseGame);
    engineForm->addRow(QStringLiteral("Base &game (com_basegame)"), cboBaseGame);
    txtHomePath = named(new QLineEdit(settings.homePath, engine), "txtHomePath");
    addRow(engineForm, QStringLiteral("&Home path (fs_homepath)"), txtHomePath,
           folderRow(txtHomePath, "cmdHomePathBrowse", QStringLiteral("Browse for the Home Path"),
                     refresh));
    txtExtraArguments = named(new QLineEdit(settings.extraArguments, engine), "txtExtraArguments");
    txtExtraArguments->setPlaceholderText(QStringLiteral("+set sv_hostname \"My test\""));
    engineForm->addRow(QStringLiteral("E&xtra arguments"), txtExtraArguments);
    column->addWidget(engine);

    auto* mod = new QGroupBox(QStringLiteral("Mod"), page);
    auto* modForm = new QFormLayout(mod);
    txtModName = named(new QLineEdit(settings.modName, mod), "txtModName");
    modForm->addRow(QStringLiteral("Mod &name (fs_game)"), txtModName);
    cboMap = named(new QComboBox(mod), "cboMap");
    cboMap->setEditable(true);
    modForm->addRow(QStringLiteral("&Map"), cboMap);
    // Both buttons have the same parent, which makes them exclude each other; checking one at the
    // start is enough, and apply need only ask optPackage.
    optLoose =
        named(new QRadioButton(QStringLiteral("&Loose modules (reloaded while it runs)"), mod),
              "optLoose");
    optPackage = named(new QRadioButton(QStringLiteral("The pac&kage"), mod), "optPackage");
    (settings.usePackage ? optPackage : optLoose)->setChecked(true);
    auto* runs = new QHBoxLayout;
    runs->addWidget(optLoose);
    runs->addWidget(optPackage);
    runs->addStretch();
    modForm->addRow(QStringLiteral("Run"), runs);
    column->addWidget(mod);

    auto* package = new QGroupBox(QStringLiteral("Package Mod"), page);
    auto* packageForm = new QFormLayout(package);
    txtPackageFolder = named(new QLineEdit(settings.packageFolder, package), "txtPackageFolder");
    // The callback is empty since no other field's default depends on the package folder.
    addRow(packageForm, QStringLiteral("Package &folder"), txtPackageFolder,
           folderRow(txtPackageFolder, "cmdPackageFolderBrowse",
                     QStringLiteral("Browse for the Package Folder"), [] {}));
    txtPackageName = named(new QLineEdit(settings.packageName, package), "txtPackageName");
    packageForm->addRow(QStringLiteral("Package na&me"), txtPackageName);
    txtAssetFolders = named(new QLineEdit(settings.assetFolders, package), "txtAssetFolders");
    txtAssetFolders->setToolTip(
        QStringLiteral("Folders beside the workspace whose files go into the package, "
                       "separated by ;"));
    packageForm->addRow(QStringLiteral("&Asset folders"), txtAssetFolders);
    column->addWidget(package);

    lblProblem = named(new QLabel(page), "lblRunProblem");
    lblProblem->setWordWrap(true);
    lblProblem->setStyleSheet(QStringLiteral("color: #c00000"));
    // Hidden until apply turns a mod name down.
    lblProblem->hide();
    column->addWidget(lblProblem);
    column->addStretch();

    // The saved map goes in before showDefaults, which carries the text over when it refills the
    // list.
    cboMap->setCurrentText(settings.map);
    showDefaults();
    // Connected after the first showDefaults, so that filling the page does not set it off. The
    // line edits report only a finished edit, which spares a look through the game folder at each
    // letter.
    for (QLineEdit* field : {txtBasePath.data(), txtHomePath.data(), txtModName.data()})
        QObject::connect(field, &QLineEdit::editingFinished, page, [this] { showDefaults(); });
    // This signal comes for a picked entry as well as for typing. showDefaults changes only this
    // box's placeholder, not its text, so it does not call itself again.
    QObject::connect(cboBaseGame, &QComboBox::currentTextChanged, page, [this] { showDefaults(); });
    return page;
}

// The greyed texts of the empty fields: what a run would use now. The map
// list follows the base path and game.
void RunOptionsPage::showDefaults() {
    // Looked up on each refresh, as are the defaults below. The order matters: the base path
    // decides the default game, and both decide the map list; home path and mod name make the
    // package folder.
    const InstalledPlaces found = places();
    txtEngine->setPlaceholderText(defaultEngineProgram(found));
    // What was typed wins over the default here, while the placeholder set next shows the plain
    // default, so clearing the field reveals what would take its place.
    const QString base = effective(txtBasePath->text(), defaultBasePath(found));
    txtBasePath->setPlaceholderText(defaultBasePath(found));
    const QString game = effective(cboBaseGame->currentText(), defaultBaseGame(base));
    cboBaseGame->lineEdit()->setPlaceholderText(defaultBaseGame(base));
    const QString home = effective(txtHomePath->text(), defaultHomePath(found));
    txtHomePath->setPlaceholderText(defaultHomePath(found));
    const QString modName = effective(txtModName->text(), defaultModName(workspacePath()));
    txtModName->setPlaceholderText(defaultModName(workspacePath()));

    // Clearing the box empties its text too, and refilling it selects the first map. The typed
    // text is therefore kept aside and put back, even when it is empty or not in the list.
    const QString typedMap = cboMap->currentText();
    // An empty base would make the path a relative one, and maps would be sought under the
    // program's current folder.
    const QStringList maps =
        base.isEmpty() ? QStringList() : mapsInGameFolder(QDir(base).filePath(game));
    cboMap->clear();
    cboMap->addItems(maps);
    cboMap->setCurrentText(typedMap);
    cboMap->lineEdit()->setPlaceholderText(defaultMap(game, maps));

    // With the home path /home/me/.q3a and the mod name mymod, the folder shown is
    // /home/me/.q3a/mymod and the package zz-mymod.pk3.
    const QString modFolder = QDir(home).filePath(modName);
    txtPackageFolder->setPlaceholderText(modFolder);
    txtPackageName->setPlaceholderText(QStringLiteral("zz-") + modName + QStringLiteral(".pk3"));
}

bool RunOptionsPage::apply() {
    // Without a page, because it was not opened or is already destroyed, there is nothing to save,
    // and that counts as success.
    if (!txtEngine)
        return true;
    // An empty name passes, as it stands for the default. The check comes before the first setting
    // is written, so a refused page leaves the settings as they were.
    if (!txtModName->text().isEmpty()) {
        if (const auto problem = modNameProblem(txtModName->text())) {
            lblProblem->setText(*problem);
            lblProblem->show();
            txtModName->setFocus();
            return false;
        }
    }
    // Takes away the message of an earlier refused try.
    lblProblem->hide();
    // The typed texts are stored, not the placeholders, so an empty field goes on following its
    // default when the places or the workspace change.
    settings.engineProgram = txtEngine->text();
    settings.basePath = txtBasePath->text();
    settings.baseGame = cboBaseGame->currentText();
    settings.homePath = txtHomePath->text();
    settings.modName = txtModName->text();
    settings.map = cboMap->currentText();
    settings.usePackage = optPackage->isChecked();
    settings.extraArguments = txtExtraArguments->text();
    settings.packageFolder = txtPackageFolder->text();
    settings.packageName = txtPackageName->text();
    settings.assetFolders = txtAssetFolders->text();
    return true;
}

} // namespace run
