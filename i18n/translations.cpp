#include "i18n/translations.h"

#include <QTranslator>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/text.h"

namespace xh {

namespace {

// The catalogue in use and the translations asked for so far: each text is
// kept for the rest of the program (core/text.h gives its pointer out),
// under the catalogue's code, so that a later language keeps its own.
struct Texts {
  std::mutex lock;
  QString code;
  std::unique_ptr<QTranslator> catalogue;
  std::unordered_map<std::string, std::string> kept;
};
Texts& Now() {
  static Texts* texts = new Texts;  // used to the program's end, never destroyed
  return *texts;
}

const char* Translate(const char* context, const char* source) {
  Texts& t = Now();
  const std::lock_guard<std::mutex> hold(t.lock);
  if (!t.catalogue) return source;
  std::string key = t.code.toStdString();
  key += '\x1f';
  key += context;
  key += '\x04';
  key += source;
  auto it = t.kept.find(key);
  if (it == t.kept.end()) {
    const QString text = t.catalogue->translate(context, source);
    it = t.kept.emplace(std::move(key), text.isEmpty() ? std::string(source) : text.toStdString()).first;
  }
  return it->second.c_str();
}

}  // namespace

bool InstallLayerLanguage(const QString& code) {
  Texts& t = Now();
  if (code.isEmpty() || code == QLatin1String("zh_TW")) {
    {
      const std::lock_guard<std::mutex> hold(t.lock);
      t.catalogue.reset();
      t.code.clear();
    }
    SetTextTranslator(nullptr);
    return true;
  }
  auto catalogue = std::make_unique<QTranslator>();
  if (!catalogue->load(QStringLiteral(":/i18n/xingheng_") + code)) return false;
  {
    const std::lock_guard<std::mutex> hold(t.lock);
    t.catalogue = std::move(catalogue);
    t.code = code;
  }
  SetTextTranslator(&Translate);
  return true;
}

}  // namespace xh
