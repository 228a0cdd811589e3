#pragma once
// The one place where the layer's GBK texts become the screen's Unicode and back.
#include <QString>
#include <string>

QString ToQt(const std::string& gbk);
std::string FromQt(const QString& text);
// A static's text as shown: "&&" is a '&', a single '&' marks a mnemonic and is not shown.
QString WithoutMnemonic(const std::string& gbk);
// The number of QString characters of the first nBytes bytes of a GBK text.
int QtLengthOfGbkPrefix(const std::string& gbk, int nBytes);
