/*
 * Gathers a mail's parts and passes them to the desktop's mail program as a mailto URL, with the
 * outcome chosen by configuration. Show() writes screenshots and attachments to a shared folder,
 * builds the URL, and posts a closure that picks the result, opens the URL where the result calls
 * for it and reports back.
 */
#include "sdk/native/MailComposer.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceConfig.h"
#include "sdk/native/ScreenCapture.h"

namespace sdk {

// Show() compares the mail.result setting with these names, so their spelling is also what the
// setting accepts.
const char* ToString(MailResult result) {
  switch (result) {
    case MailResult::Unknown:
      return "Unknown";
    case MailResult::Cancelled:
      return "Cancelled";
    case MailResult::Saved:
      return "Saved";
    case MailResult::Sent:
      return "Sent";
    case MailResult::Failed:
      return "Failed";
  }
  return "Unknown";
}

std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 128 up give an index of 0 to 15 after the shift; a negative char
  // would index outside the table.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      // High half first: '&' is 0x26 and becomes %26, which keeps an ampersand in the subject from
      // starting a new field of the URL.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool MailComposer::CanSendMail() {
  return ServiceConfig::GetBool("mail.can_send", true);
}

void MailComposer::AddAttachment(const std::vector<uint8_t>& data, const std::string& mimeType,
                                 const std::string& fileName) {
  attachments_.push_back({data, mimeType, fileName});
}

void MailComposer::Show(std::function<void(MailResult, const ServiceError*)> onDone) {
  if (!CanSendMail()) {
    Dispatcher::Post(0, [onDone = std::move(onDone)] {
      ServiceError e{1, "This device cannot send mail."};
      if (onDone) onDone(MailResult::Failed, &e);
    });
    return;
  }
  std::string folder;
  // The folder name stays empty when there is nothing to attach, which the closure below uses as
  // its test.
  if (!screenshots_.empty() || !attachments_.empty()) {
    folder = ScreenCapture::NewSharedFolder("mail");
    for (auto& name : screenshots_)
      ScreenCapture::CaptureTo(folder + "/" + name);
    for (auto& a : attachments_) {
      std::ofstream out(folder + "/" + a.fileName, std::ios::binary);
      out.write(reinterpret_cast<const char*>(a.data.data()), std::streamsize(a.data.size()));
    }
  }
  std::string url = "mailto:";
  for (size_t i = 0; i < to_.size(); ++i)
    url += (i ? "," : "") + to_[i];
  url += "?subject=" + PercentEncode(subject_) + "&body=" + PercentEncode(body_);
  // The closure owns copies of the URL, folder and callback and does not touch the composer, which
  // may be gone by then.
  Dispatcher::Post(ServiceConfig::Delay("mail"), [url, folder, onDone = std::move(onDone)] {
    if (ServiceConfig::GetBool("mail.error", false)) {
      ServiceError e{2, "The mail composer could not be shown."};
      if (onDone) onDone(MailResult::Unknown, &e);
      return;
    }
    std::string name = ServiceConfig::GetString("mail.result", "Sent");
    MailResult result = MailResult::Unknown;
    // Tries the values up to Failed, so an enumerator placed after Failed would not be found. A
    // setting of "sent" matches none, because case counts, and ends as Unknown with a warning.
    for (int i = 0; i <= int(MailResult::Failed); ++i)
      if (name == ToString(MailResult(i))) result = MailResult(i);
    if (name != ToString(result))
      engine::LogWarning("[sdk] mail.result '{}' is not a mail result; Unknown", name);
    // Cancelled, Failed and Unknown open nothing. The URL carries no attachments, so the log names
    // the folder that holds them.
    if (result == MailResult::Sent || result == MailResult::Saved) {
      engine::Application::OpenURL(url);
      if (!folder.empty()) engine::LogInfo("[sdk] Mail attachments are in {}", folder);
    }
    if (onDone) onDone(result, nullptr);
  });
}

}  // namespace sdk
