#include "publishing/WizardPages.h"

#include <QStringList>

namespace publishing {

QString welcomeText() {
    return QStringList{
        QStringLiteral(
            "Welcome to the Vexdor Mod Publishing Wizard, this wizard will take you step "
            "by step in packing up your mod and launching and publicizing it on the "
            "internet, by now, you should already have done:"),
        QStringLiteral("> Your coded mod and all the other parts of your mod compressed using zip "
                       "or any other method of compression"),
        QStringLiteral("> A readme.txt to go along with your mod"),
        QStringLiteral("> An update to your website and/or a new website for your mod"),
        QStringLiteral("If you don't have the above done, click cancel and go do that, if you have "
                       "all of it done, click next to continue")}
        .join(QStringLiteral("\r\n"));
}

const WizardPageText& wizardPage(int index) {
    static const WizardPageText pages[kWizardPages] = {
        {"frmMP1", welcomeText(), QString()},
        {"frmMP2", QStringLiteral("Step 1 - Finding a Host"),
         QStringLiteral("If your mod's web site is already hosted, you can skip this step. "
                        "Otherwise your mod needs a home on the internet. Find your web browser "
                        "with the Browse button, or use the one set in the Options dialog, and "
                        "click Execute to start it. Then use the browser to find a web host (free "
                        "hosting services such as www.example.com and www.example.org are a good "
                        "place to start) and sign up."),
         "txtWeb", "Web Browser", &Settings::webPath, "Browse for Web Browser"},
        {"frmMP3", QStringLiteral("Step 2 - Upload your mod"),
         QStringLiteral("Having found a host, you should have received the FTP details for "
                        "transferring your files: the server, your user name and your password. "
                        "Give the path of your FTP client (if you have none, a download site such "
                        "as www.example.net has several), then click Execute to start it and "
                        "upload your mod, or click Next to go on without starting it. To upload, "
                        "start the FTP client, connect to your host and upload your mod and your "
                        "web site."),
         "txtFTP", "FTP Client", &Settings::ftpPath, "Browse for FTP Client"},
        {"frmMP4", QStringLiteral("Step 3 - Publicize your mod"),
         QStringLiteral("With your site up and your mod uploaded, let people know: send the news "
                        "of your mod to the mod news sites, such as www.example.org/news. If "
                        "your mod is code-only and under 10 megs, send an e-mail to "
                        "mods@example.com with your mod's name, size, description and URL, to "
                        "be listed in the Vexdor coded mods section. Click Execute to start your "
                        "e-mail client."),
         "txtEma", "Email Client", &Settings::emaPath, "Browse for Email Client"},
        {"frmMP5", QStringLiteral("Congratulations!!!"),
         QStringLiteral("Well, that's it, your mod is on the internet, you let people know about "
                        "your mod. So just wait for the comments and/or bug reports come in. you "
                        "can now go back to make any changes, or just press finish and keep "
                        "coding!")},
    };
    return pages[index];
}

} // namespace publishing
