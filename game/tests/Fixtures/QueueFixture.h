#pragma once
// A row of three purchased, clean, empty queue places A, B, C from the test data, in their queue.
#include "Fixtures/SlotsFixture.h"

#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Slots/QueueSlot.h"

#include <array>

namespace SlotsTest {

class Queue : public SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        BuildQueue();
    }

    // A fresh row of three purchased, clean, empty places A, B, C.
    void BuildQueue() {
        Engine::GameObject* root = Instantiate("slots/Queue.json");
        ASSERT_NE(root, nullptr);
        queue = root->GetComponent<Model::Slots::QueueOfCustomers>();
        for (size_t i = 0; i < places.size(); ++i)
            places[i] = root->transform()
                            .GetChild(static_cast<int>(i))
                            ->gameObject()
                            .GetComponent<Model::Slots::QueueSlot>();
        ASSERT_EQ(queue->QueueSlots(), std::vector<Model::Slots::QueueSlot*>(places.begin(), places.end()));
        // The places' first frame; the traits-only customers never take part in one.
        Engine::Runtime::Tick(0.f);
    }

    // A customer who gave up leaves the place dirty and free.
    void Soil(Model::Slots::QueueSlot* place) {
        Customer* leaving = MakeCustomer();
        place->AcceptCustomer(leaving);
        place->MakeDirty();
        place->FreeCustomer(leaving);
    }

    Model::Slots::QueueOfCustomers* queue = nullptr;
    std::array<Model::Slots::QueueSlot*, 3> places{};
};

} // namespace SlotsTest
