#include "controls/core/control_services.h"

#include "app/core/filea.h"
#include "app/core/share.h"
#include "app/core/vlm1_app.h"
#include "platform/asker.h"

namespace vlm::controls {

int g_bFillingList = 0;

bool& printExport() {
    static bool on = false;
    return on;
}

namespace {
SafeWriteFunction& safeWriteHook() {
    static SafeWriteFunction f;
    return f;
}
ExportFrameFunction& headerHook() {
    static ExportFrameFunction f;
    return f;
}
ExportFrameFunction& footerHook() {
    static ExportFrameFunction f;
    return f;
}
MenuStringsFunction& menuHook() {
    static MenuStringsFunction f;
    return f;
}
FrameMessageFunction& frameHook() {
    static FrameMessageFunction f;
    return f;
}
}  // namespace

int askMessage(int number, const std::string& text) {
    if (CShare* share = CShare::Instance()) return share->MessBox(number, text, {}, 0, 0, 1);
    vlm::AskRequest r;
    r.number = number;
    r.firstText = text;
    r.body = text;
    return vlm::currentAsker().ask(r);
}

void errorMessage(const std::string& text) { askMessage(14, text); }

void internalError(const std::string& source, const std::string& line) {
    if (CShare* share = CShare::Instance()) {
        share->InternalErrorMess(source, line);
        return;
    }
    vlm::AskRequest r;
    r.body = "Internal error in" + source + ", line" + line + ".";
    r.firstText = r.body;
    vlm::currentAsker().ask(r);
}

std::string uiString(int n) {
    if (const CShare* share = CShare::Instance()) return share->UiString(n);
    return {};
}

QString codeToWide(std::string_view code) {
    if (const CShare* share = CShare::Instance()) return share->CodeToUnicode(code);
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

std::string wideToCode(const QString& text) {
    if (const CShare* share = CShare::Instance()) return share->UnicodeToCode(text);
    const QByteArray latin = text.toLatin1();
    return std::string(latin.constData(), static_cast<std::size_t>(latin.size()));
}

bool plainWrite(const std::string& path, const std::string& bytes) {
    CFileA file;
    if (!file.Open(path, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1)) return false;
    file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    file.Flush();
    file.Close();
    return true;
}

bool SafeWrite(const std::string& path, const std::string& bytes) {
    if (safeWriteHook()) return safeWriteHook()(path, bytes);
    return plainWrite(path, bytes);
}

void setSafeWrite(SafeWriteFunction f) { safeWriteHook() = std::move(f); }

std::string exportHeader(bool html) { return headerHook() ? headerHook()(html) : std::string(); }
std::string exportFooter(bool html) { return footerHook() ? footerHook()(html) : std::string(); }
void setExportFrame(ExportFrameFunction header, ExportFrameFunction footer) {
    headerHook() = std::move(header);
    footerHook() = std::move(footer);
}

const std::vector<MenuStringEntry>& menuStrings() {
    static const std::vector<MenuStringEntry> none;
    return menuHook() ? menuHook()() : none;
}
void setMenuStrings(MenuStringsFunction f) { menuHook() = std::move(f); }

void sendToMainFrame(int message, long long wParam) {
    if (frameHook()) frameHook()(message, wParam);
}
void setFrameMessage(FrameMessageFunction f) { frameHook() = std::move(f); }

void setStatusPane1(const std::string& text) {
    if (auto* app = dynamic_cast<Cvlm1App*>(CShare::Instance()); app && app->m_statusPane1) app->m_statusPane1(text);
}

}  // namespace vlm::controls
