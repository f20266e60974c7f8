#pragma once

#include <cstdint>
#include <string>

#include "client/core/ApiView.h"
#include "engine/ui/Text.h"

namespace client {

// Where the deletion views write: the caption of the settings entry and the count-down of
// the pending-deletion panel. The settings canvas points these at its own texts.
struct DeletionTexts {
    static inline engine::Ref<engine::Text> deletionTxt, cancelReqTimer;
    static void SetCaption(const std::string& caption);
};

// Asks the server to delete the account (some days ahead).
class DeleteAccountRequestView : public ApiView {
  public:
    void On_DeleteAccountRequestClicked();
    void RecallAPI() { StartRequest(TryToGetResponse()); }

  protected:
    void Awake() override;
    engine::Task<ChangeSeen> ConfirmChange() override;

  private:
    engine::Routine TryToGetResponse();
};

// Whether a deletion is pending, and when. The first one registered stays; later copies
// still fetch once and then remove themselves.
class DeleteAccountRequestStatusView : public ApiView {
  public:
    static inline engine::Ref<DeleteAccountRequestStatusView> instance;

    void Btn_DeleteAccountRequest();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }
    // Writes the count-down text for a deletion at timeToDelete (epoch ms).
    static void On_AccReqCancelTimer(double timeToDelete);
    // Whole days from today's local date to the local date of the deletion.
    static int64_t DaysUntil(double timeToDeleteMs, int64_t nowUtcMs);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine TryToGetResponse();
    bool removeAfterFetch_ = false;
};

// Withdraws a pending deletion request.
class DeleteAccountRequestCancelView : public ApiView {
  public:
    void Btn_DeleteAccountRequest();
    void RecallAPI() { StartRequest(TryToGetResponse()); }

  protected:
    void Awake() override;
    engine::Task<ChangeSeen> ConfirmChange() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
