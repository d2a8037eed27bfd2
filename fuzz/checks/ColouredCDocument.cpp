#include "checks/ColouredCDocument.h"

namespace fuzz {
namespace {

constexpr qint64 kText = 0;
constexpr qint64 kKeyword = 0x7F0000;
constexpr qint64 kComment = 0x008000;
constexpr qint64 kMarked = 0x00FFFF;

class Builder {
public:
    explicit Builder(rtf::Document* document) : document_(document) {}

    Builder& text(const QString& s) { return add(s, kText); }
    Builder& keyword(const QString& s) { return add(s, kKeyword); }
    Builder& comment(const QString& s) { return add(s, kComment); }
    Builder& marked(const QString& s) { return add(s, kText, kMarked); }
    qsizetype size() const { return size_; }

private:
    Builder& add(const QString& s, qint64 colour, qint64 back = -1) {
        rtf::Format format;
        format.colour = colour;
        format.backColour = back;
        if (!document_->runs.isEmpty() && document_->runs.last().format == format)
            document_->runs.last().text += s;
        else
            document_->runs.append(rtf::Run{s, format});
        size_ += s.size();
        return *this;
    }
    rtf::Document* document_;
    qsizetype size_ = 0;
};

void appendFunction(Builder& b, int n) {
    const QString id = QString::number(n);
    b.comment("/* update " + id + ": heal the player and tell everyone */").text("\n");
    b.keyword("static").text(" ").keyword("void").text(" G_Update" + id + "(gentity_t *ent, ");
    b.keyword("int").text(" value) {\n\t");
    b.keyword("if").text(" (ent->client && value > " + id + ") {\n\t\tent->health += value; ");
    b.comment("// heal").text("\n\t\t");
    b.keyword("return").text(";\n\t}\n\t");
    b.keyword("for").text(" (");
    b.keyword("int").text(" i = 0; i < MAX_CLIENTS; i++) {\n\t\t");
    if (n % 5 == 0)
        b.marked("trap_SendServerCommand(i, \"print \\\"caf\u00e9 \u00bb " + id + "\\\"\");");
    else
        b.text("trap_SendServerCommand(i, va(\"cs %i {%s}\", i, ent->client->pers.netname));");
    b.text("\n\t}\n}\n\n");
}

} // namespace

rtf::Document colouredCDocument(qsizetype textSize) {
    rtf::Document document;
    Builder builder(&document);
    for (int n = 0; builder.size() < textSize; ++n)
        appendFunction(builder, n);
    return document;
}

} // namespace fuzz
