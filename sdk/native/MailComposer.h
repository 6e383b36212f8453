#pragma once
// The mail composer. On the desktop the mail is handed to the desktop's mail program as a
// mailto: link (engine::Application::OpenURL; only logged headless), and its attachments are
// written to "<data folder>/shared/mail-N". Switches: "mail.can_send", "mail.result"
// (Sent, Saved, Cancelled, Failed), "mail.error".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/native/ServiceError.h"

namespace sdk {

enum class MailResult { Unknown, Cancelled, Saved, Sent, Failed };
const char* ToString(MailResult result);

/// Percent-encodes text for a URL, keeping only the unreserved characters of RFC 3986.
std::string PercentEncode(const std::string& text);

class MailComposer {
 public:
  /// True when this device can send mail.
  static bool CanSendMail();
  void SetToRecipients(const std::vector<std::string>& recipients) { to_ = recipients; }
  void SetSubject(const std::string& subject) { subject_ = subject; }
  void SetBody(const std::string& body, bool isHtml = false) {
    body_ = body;
    html_ = isHtml;
  }
  /// Attaches a screenshot taken when the composer is shown, under a file name.
  void AddScreenshot(const std::string& fileName) { screenshots_.push_back(fileName); }
  void AddAttachment(const std::vector<uint8_t>& data, const std::string& mimeType,
                     const std::string& fileName);
  /// Shows the composer; onDone gets the result or an error in a later frame.
  void Show(std::function<void(MailResult, const ServiceError*)> onDone);

 private:
  std::vector<std::string> to_;
  std::string subject_, body_;
  bool html_ = false;
  std::vector<std::string> screenshots_;
  struct Attachment {
    std::vector<uint8_t> data;
    std::string mimeType, fileName;
  };
  std::vector<Attachment> attachments_;
};

}  // namespace sdk
