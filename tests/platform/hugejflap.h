#pragma once

// A JFLAP file of fifty megabytes, made by the test that reads it rather than kept in the tree.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace rgfa::test {

//! One state's line of the huge file.
inline const QByteArray HugeJflapState =
    "<state id=\"s\" name=\"q\"><x>10.0</x><y>10.0</y></state>\n";
//! The lines before the first state.
inline constexpr int HugeJflapHeadLines = 4;

//! Writes a well-formed automaton of states of one line each, fifty megabytes in all, to `path`;
//! returns false when it cannot.
inline bool writeHugeJflap(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\"?>\n<structure>\n<type>fa</type>\n<automaton>\n");
    for (qint64 written = 0; written < qint64{50} * 1000 * 1000; written += HugeJflapState.size())
        file.write(HugeJflapState);
    file.write("</automaton>\n</structure>\n");
    return file.error() == QFileDevice::NoError;
}

} // namespace rgfa::test
